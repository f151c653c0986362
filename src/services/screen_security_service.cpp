#include "screen_security_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScreenSecurity, "sarvento.screensecurity")

namespace {

ScreenSecurityService::Handler& handler()
{
    static ScreenSecurityService::Handler instance;
    return instance;
}

void request(bool protect)
{
    if (!handler()) {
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
