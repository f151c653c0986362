/*
 * Forwards to another notifier and emits shown after each toast that was shown without an error.
 */
#include "observed_notifier.h"

#include <QPointer>

ObservedNotifier::ObservedNotifier(DesktopNotifier* notifier, QObject* parent)
    : QObject(parent)
    , m_notifier(notifier)
{}

QCoro::Task<> ObservedNotifier::setUp(QString applicationName)
{
    return m_notifier->setUp(std::move(applicationName));
}

QCoro::Task<> ObservedNotifier::show(Toast toast)
{
    return showAndTell(QPointer<ObservedNotifier>(this), m_notifier, std::move(toast));
}

// Static, with all it needs as parameters: this object may be destroyed during the await, and self
// is then null.
QCoro::Task<> ObservedNotifier::showAndTell(QPointer<ObservedNotifier> self, DesktopNotifier* notifier, Toast toast)
{
    QCoro::Task<> shownByNotifier = notifier->show(std::move(toast));
    co_await std::move(shownByNotifier);
    if (self) {
        Q_EMIT self->shown();
    }
}
