/*
 * Checks an address's form first, then its scheme, so a relative "page.html" is refused before the
 * scheme is looked at.
 */
#include "web_address.h"

namespace WebAddress {

bool isOpenable(const QUrl& address)
{
    if (!address.isValid() || address.isRelative() || address.host().isEmpty()) {
        return false;
    }
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

} // namespace WebAddress
