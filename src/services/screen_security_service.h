// Asks the host to protect the window against screenshots and screen recording (during a quiz).
// Where the host has no means for it (on Linux), the request ends there; it shows in the debug output of the category
// "sarvento.screensecurity.unserved" when that is switched on.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class ScreenSecurityService
{
public:
    ScreenSecurityService() = delete;

    // The host's side: protects (true) or releases (false) the window; the error text when it
    // could not. Without a handler the requests end as "no handler".
    using Handler = std::function<std::optional<QString>(bool protect)>;
    static void setHandler(Handler handler);

    static QCoro::Task<> enable();
    static QCoro::Task<> disable();
};
