/*
 * Hands out a replaceable url opener and a shared network manager, each created on first use.
 */
#include "desktop_services.h"

#include "url_opener.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

UrlOpener* chosenOpener = nullptr;

} // namespace

UrlOpener& DesktopServices::urlOpener()
{
    static SystemUrlOpener system;
    return chosenOpener ? *chosenOpener : system;
}

void DesktopServices::setUrlOpener(UrlOpener* opener)
{
    chosenOpener = opener;
}

QNetworkAccessManager* DesktopServices::pictureNetwork()
{
    // The application object owns the manager; QPointer turns null when it is destroyed, so no
    // dangling pointer is returned.
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return network;
}
