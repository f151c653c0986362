// DesktopNotifier on the freedesktop.org notification service of the session bus.
#pragma once

#include "desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <optional>

class FreedesktopNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT

public:
    // Without a connection the session bus is used, reached only when the notifier is set up.
    explicit FreedesktopNotifier(std::optional<QDBusConnection> bus = std::nullopt, QObject* parent = nullptr);

    QCoro::Task<> setUp(QString applicationName) override;
    QCoro::Task<> show(Toast toast) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection& bus();

    std::optional<QDBusConnection> m_bus;
    QString m_applicationName;
    bool m_connected = false;
    bool m_bodyMarkup = false;
    QList<uint> m_order;
    // What a notification on show does for each of its action keys ("default" is a click on it).
    QHash<uint, QHash<QString, std::function<void()>>> m_actions;
};
