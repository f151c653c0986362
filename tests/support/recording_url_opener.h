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

    QList<QUrl> opened;
    // Whether the system "opened" the address.
    bool succeeds = true;
};
