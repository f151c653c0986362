/*
 * Passes an address to the desktop only once WebAddress::isOpenable() accepts it.
 */
#include "url_opener.h"

#include "web_address.h"

#include <QDesktopServices>

bool SystemUrlOpener::open(const QUrl& address)
{
    if (!WebAddress::isOpenable(address)) {
        return false;
    }
    return QDesktopServices::openUrl(address);
}
