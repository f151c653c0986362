// A desktop notifier that tells when it has shown a toast, so that what follows the unread count can follow it.
#pragma once

#include "desktop_notifier.h"

#include <QObject>
#include <QPointer>

class ObservedNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT

public:
    // The notifier that shows the toasts; not owned.
    explicit ObservedNotifier(DesktopNotifier* notifier, QObject* parent = nullptr);

    QCoro::Task<> setUp(QString applicationName) override;
    QCoro::Task<> show(Toast toast) override;

Q_SIGNALS:
    void shown();

private:
    static QCoro::Task<> showAndTell(QPointer<ObservedNotifier> self, DesktopNotifier* notifier, Toast toast);

    DesktopNotifier* m_notifier;
};
