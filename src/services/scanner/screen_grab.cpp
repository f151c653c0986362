/*
 * Grabs the screens one after another without suspending. A screen that yields a null picture is
 * left out, and only an empty list is a failure.
 */
#include "scanner/screen_grab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QCoro::Task<ScreenCapture::Shot> ScreenGrab::capture()
{
    Shot shot;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QImage picture = screen->grabWindow(0).toImage();
        if (!picture.isNull()) {
            shot.screens.append(picture);
        }
    }
    if (shot.screens.isEmpty()) {
        shot.failure = QStringLiteral("Layar tidak dapat diambil.");
    }
    co_return shot;
}
