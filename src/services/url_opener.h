// Hands web addresses to the system's default handler (the browser); nothing else is opened.
#pragma once

#include <QUrl>

#include <functional>

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the address is not a web address or the system could not open it.
    virtual bool open(const QUrl& address) = 0;
    // The same, for a system that tells only after a while that no browser came: failedLater is then
    // called on the UI thread. The plain open tells at once or never.
    virtual bool openWatched(const QUrl& address, std::function<void()> failedLater)
    {
        Q_UNUSED(failedLater);
        return open(address);
    }
};

class SystemUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& address) override;
    // On Linux the address goes to xdg-open, whose failure within a few seconds (no browser set, none
    // installed) counts; elsewhere, or without xdg-open, as open().
    bool openWatched(const QUrl& address, std::function<void()> failedLater) override;

    // How long an xdg-open that has not ended is watched; a browser it started in front lives on unwatched.
    static constexpr int watchMs = 10000;
};
