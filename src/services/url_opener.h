// Hands web addresses to the system's default handler (the browser); nothing else is opened.
#pragma once

#include <QUrl>

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the address is not a web address or the system could not open it.
    virtual bool open(const QUrl& address) = 0;
};

class SystemUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& address) override;
};
