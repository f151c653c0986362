// Small helpers shared by the service client tests.
#pragma once

#include "api_exception.h"
#include "api_service.h"
#include "hub_transport.h"
#include "test_credential_stores.h"
#include "windows_notification_service.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTest>

#include <exception>
#include <optional>

// Points the service at a test hub with the given collaborators, signed out.
inline void configureService(const QString& baseAddress, QNetworkAccessManager* network, CredentialStore* credentials,
                             Clock* clock = nullptr, ApiService::Timeouts timeouts = {})
{
    ApiService::Environment environment;
    environment.baseAddress = baseAddress;
    environment.network = network;
    environment.credentials = credentials;
    environment.clock = clock;
    environment.timeouts = timeouts;
    ApiService::configure(environment);
}

// Stops the desktop poller and leaves both services unconfigured. A poll started by the timer may still wait for
// the hub, so pending requests end first, while the network they use still exists.
inline void releaseServices()
{
    WindowsNotificationService::stop();
    HubTransport::cancelPendingRequests();
    QCoreApplication::processEvents();
    WindowsNotificationService::configure({});
    ApiService::configure({});
}

// Runs the task to its end in a nested event loop and hands back its value, rethrowing what it
// threw (QCoro::waitFor of this QCoro version loses exceptions and never returns).
template<typename T>
T runSync(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result = true;
            } else {
                result = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// Runs the task to its end; the ApiException it threw, if any.
template<typename T>
std::optional<ApiException> failureOf(QCoro::Task<T> task)
{
    try {
        runSync(std::move(task));
    } catch (const ApiException& error) {
        return error;
    }
    return std::nullopt;
}

#define EXPECT_FAILURE(task, text)                                                                                     \
    do {                                                                                                               \
        const auto failure_ = failureOf(task);                                                                         \
        QVERIFY2(failure_.has_value(), "the operation did not fail");                                                  \
        QCOMPARE(failure_->message(), QString(text));                                                                  \
    } while (false)
