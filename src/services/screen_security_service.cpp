/*
 * Passes protect and release requests to the handler that the host installs, kept in one slot for
 * the whole process. enable() and disable() call it without suspending. An error text from the
 * handler goes to the debug log only; the awaiting caller is not told.
 */
#include "screen_security_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScreenSecurity, "sarvento.screensecurity")
// Requests that no host means serves (on Linux there is none) are written out only when this category's debug
// output is switched on.
Q_LOGGING_CATEGORY(lcUnservedRequest, "sarvento.screensecurity.unserved", QtInfoMsg)

namespace {

ScreenSecurityService::Handler& handler()
{
    // Local to the function, so it is built on first use and does not depend on the order of
    // static initialisation.
    static ScreenSecurityService::Handler instance;
    return instance;
}

void request(bool protect)
{
    // An empty handler has to be caught here, because calling an empty std::function throws
    // std::bad_function_call.
    if (!handler()) {
        qCDebug(lcUnservedRequest).noquote() << (protect ? QStringLiteral("Proteksi tangkapan layar diminta")
                                                         : QStringLiteral("Proteksi tangkapan layar dilepas"))
                                             << QStringLiteral("tanpa cara di platform ini");
        return;
    }
    if (const std::optional<QString> error = handler()(protect)) {
        qCDebug(lcScreenSecurity).noquote() << (protect ? QStringLiteral("Gagal mengaktifkan proteksi screenshot: ")
                                                        : QStringLiteral("Gagal menonaktifkan proteksi screenshot: ")) +
                                                   *error;
    }
}

} // namespace

void ScreenSecurityService::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

QCoro::Task<> ScreenSecurityService::enable()
{
    request(true);
    co_return;
}

QCoro::Task<> ScreenSecurityService::disable()
{
    request(false);
    co_return;
}
