// A screenshot through the desktop portal (org.freedesktop.portal.Screenshot), which asks the user first:
// the request's answer comes as the Response signal of the request object.
#pragma once

#include "scanner/screen_capture.h"

#include <QDBusConnection>

#include <chrono>

class PortalScreenshot : public ScreenCapture
{
public:
    explicit PortalScreenshot(QDBusConnection bus, std::chrono::milliseconds answerTimeout = std::chrono::minutes(2));

    QCoro::Task<Shot> capture() override;

    static QString cancelledText();
    static QString failedText();

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_answerTimeout;
};
