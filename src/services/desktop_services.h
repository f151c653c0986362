// What screens hand over to the desktop: web addresses to the browser, and the network on which
// pictures are fetched without the sign-in token.
#pragma once

class QNetworkAccessManager;
class UrlOpener;

class DesktopServices
{
public:
    DesktopServices() = delete;

    // The system's opener unless one was set.
    static UrlOpener& urlOpener();
    // Not owned; null goes back to the system's opener.
    static void setUrlOpener(UrlOpener* opener);

    // Lives as long as the program; it never carries credentials.
    static QNetworkAccessManager* pictureNetwork();
};
