// Stands in for the browser in screen tests: remembers the addresses it was handed.
#pragma once

#include "url_opener.h"

#include <QList>

class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& address) override
    {
        opened.append(address);
        return succeeds;
    }

    bool openWatched(const QUrl& address, std::function<void()> failedLater) override
    {
        if (failsLater) {
            later.append(std::move(failedLater));
        }
        return open(address);
    }

    QList<QUrl> opened;
    // Whether the system "opened" the address.
    bool succeeds = true;
    // Whether it says so only afterwards, as xdg-open does: the calls wait in later.
    bool failsLater = false;
    QList<std::function<void()>> later;
};
