// QR codes drawn with libqrencode, laid out as a camera would see them, and handed over as video frames.
#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QVideoFrame>

namespace QrPictures {

// The code alone, black on white with its quiet zone, each module the given pixels wide.
QImage code(const QString& text, int modulePixels = 6);
// A grey scene of the size with the codes side by side in the middle, left to right.
QImage scene(const QList<QImage>& codes, QSize size = QSize(1280, 720));
QImage scene(const QStringList& texts, QSize size = QSize(1280, 720));
// The picture as a camera frame: NV12, the brightness plane followed by neutral colour.
QVideoFrame frame(const QImage& picture);

} // namespace QrPictures
