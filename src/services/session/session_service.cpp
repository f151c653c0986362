/*
 * Awaits an API reply and turns it into an AppUser. A reply from which UserReply reads no user
 * becomes an ApiException, so a caller gets a user or an exception and needs no check for an empty
 * result.
 */
#include "session/session_service.h"

#include "api_exception.h"
#include "api_service.h"
#include "session/user_reply.h"

QCoro::Task<AppUser> SessionService::signIn(QString identifier, QString password)
{
    const std::optional<AppUser> user = UserReply::read(co_await ApiService::login(identifier, password));
    if (!user) {
        throw ApiException(QStringLiteral("Data user tidak ditemukan dari Hub."));
    }
    co_return *user;
}

QCoro::Task<AppUser> SessionService::currentUser()
{
    const std::optional<AppUser> user = UserReply::read(co_await ApiService::me());
    if (!user) {
        throw ApiException(QStringLiteral("Data user tidak ditemukan."));
    }
    co_return *user;
}
