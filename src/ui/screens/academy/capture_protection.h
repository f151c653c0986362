// What one screen asked of the window's capture protection: each change is asked once, and closing the screen
// lifts the protection whatever was asked.
#pragma once

#include <QCoro/QCoroTask>

class CaptureProtection
{
public:
    CaptureProtection() = default;
    CaptureProtection(const CaptureProtection&) = delete;
    CaptureProtection& operator=(const CaptureProtection&) = delete;

    // Asks for the protection on or off, unless that is what was asked last.
    QCoro::Task<> set(bool protect);
    // The same, without waiting for the host.
    void request(bool protect);
    bool isRequested() const { return m_requested; }
    // Lifts the protection whatever was asked: the screen closes.
    void release();

private:
    bool m_requested = false;
};
