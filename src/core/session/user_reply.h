// The signed-in user as the hub describes it in the "user" object of a sign-in or session reply.
#pragma once

#include "app_user.h"

#include <QJsonObject>

#include <optional>

namespace UserReply {

// Nothing when the reply holds no "user" object.
std::optional<AppUser> read(const QJsonObject& reply);

} // namespace UserReply
