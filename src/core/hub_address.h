// The hub's base address: its normal form and the rule that keeps the bearer token off clear networks.
#pragma once

#include <QString>
#include <QUrl>

namespace HubAddress {

// The built-in address, used when nothing else is configured.
QString defaultAddress();

// The address with every trailing "/" removed and exactly one appended.
QString normalize(const QString& address);

// Empty when the address may be used; otherwise the Indonesian reason it is refused. Plain
// http is allowed only for a loopback host.
QString problem(const QString& address);

// The address in force: the command line first, then the environment, then the stored setting,
// then the built-in default. Empty candidates do not count.
QString choose(const QString& commandLine, const QString& environment, const QString& stored);

} // namespace HubAddress
