// Stands in for the desktop portal's Screenshot interface on its own connection to the session bus: each
// request is answered through its request object with the set response and a picture saved to a file.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>

class QDBusMessage;

class ScreenshotPortalStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    ScreenshotPortalStandIn();
    ~ScreenshotPortalStandIn() override;

    // Takes the portal's name on the bus; false when there is no session bus.
    bool start();
    // 0 hands the picture over, 1 says the user cancelled, 2 that it failed.
    void answerWith(uint response, const QImage& picture = QImage());
    int requests() const { return m_requests; }
    QVariantMap lastOptions() const { return m_lastOptions; }

public Q_SLOTS:
    QDBusObjectPath Screenshot(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    QTemporaryDir m_folder;
    uint m_response = 2;
    QImage m_picture;
    int m_requests = 0;
    QVariantMap m_lastOptions;
};
