/*
 * Picks the hub address in force, judges whether it may be used and brings it to one form. The
 * three steps are separate: choose only finds the first candidate that isn't blank, so its result
 * still has to go through problem and normalize. No state is kept, and no host name is looked up.
 */
#include "hub_address.h"

#include <QRegularExpression>

namespace HubAddress {

QString defaultAddress()
{
    return QStringLiteral("https://hub.sarvento.co.id/api/mobile/");
}

QString normalize(const QString& address)
{
    QString result = address.trimmed();
    while (result.endsWith(u'/')) {
        result.chop(1);
    }
    return result + u'/';
}

static bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // QUrl::host gives an IPv6 address without its square brackets.
    if (host == QLatin1String("::1")) {
        return true;
    }
    static const QRegularExpression ipv4Loopback(QStringLiteral("^127(\\.(25[0-5]|2[0-4]\\d|1?\\d?\\d)){3}$"));
    return ipv4Loopback.match(host).hasMatch();
}

QString problem(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return QStringLiteral("Alamat server \"%1\" tidak valid.").arg(address);
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return {};
    }
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host())) {
        return {};
    }
    if (scheme == QLatin1String("http")) {
        return QStringLiteral("Alamat server \"%1\" memakai http tanpa enkripsi. Gunakan https; http hanya "
                              "diizinkan untuk server di komputer ini (localhost).")
            .arg(address);
    }
    return QStringLiteral("Alamat server \"%1\" harus diawali https://.").arg(address);
}

QString choose(const QString& commandLine, const QString& environment, const QString& stored)
{
    // A candidate that problem would refuse still wins here; it does not give way to the next one.
    for (const QString& candidate : {commandLine, environment, stored}) {
        if (!candidate.trimmed().isEmpty()) {
            return candidate.trimmed();
        }
    }
    return defaultAddress();
}

} // namespace HubAddress
