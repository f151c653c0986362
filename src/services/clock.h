// The source of waiting for services, replaceable in tests.
#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
};

class SystemClock : public Clock
{
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
};
