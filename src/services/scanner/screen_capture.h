// Takes a picture of what the screens show, so that a code shown in a video call or a web page can be read.
#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class ScreenCapture
{
public:
    struct Shot
    {
        QList<QImage> screens; // one picture per screen, or one of the whole desktop
        QString failure;       // why there is no picture, for the user; empty on success
    };

    virtual ~ScreenCapture() = default;
    virtual QCoro::Task<Shot> capture() = 0;
    // Whether the picture shows the program's own windows as they lie on the screens.
    virtual bool seesOwnWindows() const { return false; }

    // The desktop portal on a Wayland session, where nobody may grab the screens unasked; the screens
    // themselves elsewhere (X11, Windows).
    static std::unique_ptr<ScreenCapture> forThisSession();
    static bool isWaylandSession();
};
