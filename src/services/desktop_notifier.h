// Shows notifications on the desktop and reports clicks on them.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

class DesktopNotifierError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A button of a toast, where the desktop shows buttons.
struct ToastAction
{
    QString key;
    QString label;
    std::function<void()> run;
};

struct Toast
{
    QString identifier;
    QString title;
    QString body;
    // Run when the user clicks the notification; may be empty.
    std::function<void()> onClick;
    QList<ToastAction> actions;
};

class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // Prepares the notifier; throws DesktopNotifierError when the desktop has no notification service.
    virtual QCoro::Task<> setUp(QString applicationName) = 0;
    // Shows the toast; throws DesktopNotifierError when it could not be shown.
    virtual QCoro::Task<> show(Toast toast) = 0;
};
