// A picture of each screen, grabbed directly (X11, Windows).
#pragma once

#include "scanner/screen_capture.h"

class ScreenGrab : public ScreenCapture
{
public:
    QCoro::Task<Shot> capture() override;
    bool seesOwnWindows() const override { return true; }
};
