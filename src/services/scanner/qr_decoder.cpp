/*
 * Finds QR codes in pictures and video frames and returns their texts in reading order, top row
 * first and left to right within a row. Every way in ends in readView(), which works on a ZXing
 * view that borrows the pixels without copying them. A frame is viewed in place when its format
 * allows it and is converted to a picture otherwise. The background variants run the same reading
 * on a worker. An empty list means that nothing was found or the input could not be read.
 */
#include "scanner/qr_decoder.h"

#include "off_thread.h"

#include <QImageReader>
#include <QVideoFrame>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <optional>

namespace {

ZXing::DecodeHints qrHints()
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The corner squares of a QR code let it be found at any angle, so searching turned copies of
    // the picture would only cost time.
    hints.setTryRotate(false);
    return hints;
}

// One code with its sort key: the row first, then the horizontal centre.
struct Found
{
    QString text;
    int row = 0;
    int left = 0;
};

QStringList readView(const ZXing::ImageView& view)
{
    // Built on the first call and only read afterwards, so calls on several threads can share it.
    static const ZXing::DecodeHints hints = qrHints();
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    // Starts at 1 because it is a divisor below, and codes without height would otherwise make it
    // zero.
    int tallest = 1;
    for (const ZXing::Result& result : results) {
        const ZXing::Position& corners = result.position();
        // All four corners are compared, since in a turned code any of them may be the highest.
        const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        tallest = std::max(tallest, bottom - top);
    }
    // Codes whose centres lie within one code's height of each other count as one row.
    QList<Found> found;
    for (const ZXing::Result& result : results) {
        if (!result.isValid()) {
            continue;
        }
        const ZXing::Position& corners = result.position();
        const int centreX = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4;
        const int centreY = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4;
        // Rows are bands as high as the tallest code, counted from the top of the picture: with a
        // height of 100, centres at 210 and 290 are both in row 2, and one at 310 is in row 3.
        found.append({QString::fromStdString(result.text()), centreY / tallest, centreX});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::pair(a.row, a.left) < std::pair(b.row, b.left);
    });
    QStringList texts;
    for (const Found& code : found) {
        texts.append(code.text);
    }
    return texts;
}

// The frame's own brightness plane where it has one, or its pixels where ZXing reads them as they are.
std::optional<ZXing::ImageView> viewOfMapped(const QVideoFrame& frame)
{
    const int width = frame.width();
    const int height = frame.height();
    // The frame must be mapped, and the view points into its memory, so it may be used only until
    // the frame is unmapped.
    const uchar* bits = frame.bits(0);
    const int stride = frame.bytesPerLine(0);
    using Format = ZXing::ImageFormat;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
    case QVideoFrameFormat::Format_AYUV:
    case QVideoFrameFormat::Format_AYUV_Premultiplied:
        // Four bytes per pixel with alpha first, so brightness starts at byte 1 and recurs every 4
        // bytes.
        if (frame.pixelFormat() == QVideoFrameFormat::Format_AYUV ||
            frame.pixelFormat() == QVideoFrameFormat::Format_AYUV_Premultiplied) {
            return ZXing::ImageView(bits + 1, width, height, Format::Lum, stride, 4);
        }
        return ZXing::ImageView(bits, width, height, Format::Lum, stride);
    case QVideoFrameFormat::Format_YUYV:
        // Brightness and colour bytes alternate, brightness first: it is at bytes 0, 2, 4 and so
        // on.
        return ZXing::ImageView(bits, width, height, Format::Lum, stride, 2);
    case QVideoFrameFormat::Format_UYVY:
        // The same alternation with colour first, so brightness is at bytes 1, 3, 5.
        return ZXing::ImageView(bits + 1, width, height, Format::Lum, stride, 2);
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
        return ZXing::ImageView(bits, width, height, Format::XRGB, stride);
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        return ZXing::ImageView(bits, width, height, Format::BGRX, stride);
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
        return ZXing::ImageView(bits, width, height, Format::XBGR, stride);
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return ZXing::ImageView(bits, width, height, Format::RGBX, stride);
    default:
        // The caller then converts the frame to a picture instead.
        return std::nullopt;
    }
}

} // namespace

QStringList QrDecoder::read(const QImage& picture)
{
    if (picture.isNull()) {
        return {};
    }
    // Must stay alive until readView() returns, as the view only points at its pixels.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // The row length is passed on because QImage pads rows to 4 bytes: a gray picture 10 pixels
    // wide has rows of 12.
    return readView(ZXing::ImageView(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                     int(gray.bytesPerLine())));
}

QStringList QrDecoder::read(const QVideoFrame& frame)
{
    // Mapping needs a frame that is not const; the copy shares the same buffer.
    QVideoFrame mapped = frame;
    if (!mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly)) {
        return read(mapped.toImage());
    }
    QStringList texts;
    if (const std::optional<ZXing::ImageView> view = viewOfMapped(mapped)) {
        // The codes are read before unmapping, while the view's memory is still valid.
        texts = readView(*view);
        mapped.unmap();
        return texts;
    }
    mapped.unmap();
    return read(mapped.toImage());
}

QCoro::Task<QStringList> QrDecoder::readInBackground(QList<QImage> pictures)
{
    co_return co_await OffThread::read(std::move(pictures), [](const QList<QImage>& all) {
        for (const QImage& picture : all) {
            // The first picture with a code decides the result; later ones are not read.
            if (QStringList texts = read(picture); !texts.isEmpty()) {
                return texts;
            }
        }
        return QStringList();
    });
}

QCoro::Task<QStringList> QrDecoder::readFileInBackground(QString path)
{
    co_return co_await OffThread::read(std::move(path), [](const QString& file) {
        QImageReader reader(file);
        // Applies the orientation stored in a photo, so that rows and left to right match the
        // picture as it is shown.
        reader.setAutoTransform(true);
        // A file that cannot be decoded gives a null picture and so an empty list, the same as a
        // picture without codes.
        return read(reader.read());
    });
}
