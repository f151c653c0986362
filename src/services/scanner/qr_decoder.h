// Reads the QR codes of a picture or a video frame, in reading order: rows from the top, each from the left.
#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QVideoFrame;

namespace QrDecoder {

// The text of each code seen; empty when there is none. Safe on any thread.
QStringList read(const QImage& picture);
QStringList read(const QVideoFrame& frame);

// The codes of the first picture that holds any, decoded on a worker thread.
QCoro::Task<QStringList> readInBackground(QList<QImage> pictures);
// The same for a PNG or JPEG file, which is read on the worker too; empty when it is no picture.
QCoro::Task<QStringList> readFileInBackground(QString path);

} // namespace QrDecoder
