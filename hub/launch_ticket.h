// The one-time sign-in ticket an "auto_post" application receives from the launcher.
#pragma once

#include <QString>

#include <optional>

class HubContext;

namespace LaunchTicket {

// How long after it was issued a ticket may be redeemed.
constexpr qint64 lifetimeSeconds = 60;

// A signed ticket for the account and the application: a nonce, the time and the signature.
QString issue(const HubContext& context, const QString& slug, qint64 accountId);

// The account a ticket was issued to, when it is genuine, for this application, recent and not used
// before; redeeming it uses it up.
std::optional<qint64> redeem(const HubContext& context, const QString& slug, const QString& ticket);

} // namespace LaunchTicket
