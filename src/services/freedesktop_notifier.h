// DesktopNotifier on the freedesktop.org notification service of the session bus.
#pragma once

#include "desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

class FreedesktopNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    QCoro::Task<> setUp(QString applicationName) override;
    QCoro::Task<> show(Toast toast) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QString m_applicationName;
    bool m_connected = false;
    QHash<uint, std::function<void()>> m_clickActions;
};
