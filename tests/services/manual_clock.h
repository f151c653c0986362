// A clock whose time of day moves only when a test moves it, and whose waits end at once.
#pragma once

#include "clock.h"

#include <QDateTime>

#include <chrono>

class ManualClock : public Clock
{
public:
    QCoro::Task<> sleep(std::chrono::milliseconds) override { co_return; }
    QDateTime now() const override { return m_now; }

    void advance(std::chrono::milliseconds by) { m_now = m_now.addMSecs(by.count()); }
    // The time the given number of milliseconds after the start.
    void setOffset(qint64 milliseconds) { m_now = start().addMSecs(milliseconds); }

    static QDateTime start() { return QDateTime(QDate(2026, 6, 15), QTime(9, 0)); }

private:
    QDateTime m_now = start();
};
