// The source of waiting and of the time of day for services and screens, replaceable in tests.
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    // The local time now.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

class SystemClock : public Clock
{
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
};
