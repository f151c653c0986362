// Tones written as words, so that test tables read as what the screen means.
#pragma once

#include "tone.h"

#include <QString>

inline QString toneName(Tone tone)
{
    switch (tone) {
    case Tone::neutral:
        return QStringLiteral("neutral");
    case Tone::info:
        return QStringLiteral("info");
    case Tone::success:
        return QStringLiteral("success");
    case Tone::warning:
        return QStringLiteral("warning");
    case Tone::danger:
        return QStringLiteral("danger");
    }
    return QStringLiteral("?");
}
