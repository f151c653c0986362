/*
 * Reads the user from a reply; a "user" that is null or a plain string counts as missing.
 */
#include "session/user_reply.h"

namespace UserReply {

std::optional<AppUser> read(const QJsonObject& reply)
{
    const QJsonValue user = reply.value(QLatin1String("user"));
    if (!user.isObject()) {
        return std::nullopt;
    }
    return AppUser::fromApi(user.toObject());
}

} // namespace UserReply
