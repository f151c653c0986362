#include "app/data_follower.h"

#include <QEvent>
#include <QWidget>

DataFollower* DataFollower::follow(QWidget* widget, DataChanges::Families families, std::function<void()> reload)
{
    return new DataFollower(widget, families, std::move(reload));
}

DataFollower::DataFollower(QWidget* widget, DataChanges::Families families, std::function<void()> reload)
    : QObject(widget)
    , m_widget(widget)
    , m_families(families)
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("dataFollower"));
    widget->installEventFilter(this);
    connect(&DataChanges::instance(), &DataChanges::changed, this, &DataFollower::take);
}

void DataFollower::take(DataChanges::Families families, const QObject* source)
{
    if (!m_widget || !(families & m_families) || source == m_widget) {
        return;
    }
    if (m_widget->isVisible()) {
        m_pending = false;
        m_reload();
    } else {
        m_pending = true;
    }
}

bool DataFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Show && m_pending) {
        m_pending = false;
        m_reload();
    }
    return QObject::eventFilter(watched, event);
}
