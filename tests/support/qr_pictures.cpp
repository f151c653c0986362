/*
 * Builds test pictures of QR codes in three stages: text becomes a code image, code images are
 * centred in a grey scene, and a picture becomes an NV12 video frame. The stages pass plain QImage
 * values on and share no state, so a test can enter at any of them. Failure to encode or to map a
 * frame shows as a null image or an invalid frame, not as an exception.
 */
#include "qr_pictures.h"

#include <QPainter>

#include <qrencode.h>

#include <cstring>
#include <memory>

QImage QrPictures::code(const QString& text, int modulePixels)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that fits. Text too long for any
    // symbol gives null, and the deleter frees the result on every return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L), &QRcode_free);
    if (!encoded) {
        return {};
    }
    constexpr int quietModules = 4;
    const int modules = encoded->width;
    // The quiet zone counts on both sides: 21 modules at 6 pixels give (21 + 8) * 6 = 174 pixels.
    const int side = (modules + 2 * quietModules) * modulePixels;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(255);
    QPainter painter(&picture);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // Only the lowest bit of each byte holds the colour, 1 for black; the other bits
            // describe the module's role.
            if (encoded->data[y * modules + x] & 1) {
                painter.fillRect((x + quietModules) * modulePixels, (y + quietModules) * modulePixels, modulePixels,
                                 modulePixels, Qt::black);
            }
        }
    }
    return picture;
}

QImage QrPictures::scene(const QList<QImage>& codes, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(128, 134, 140));
    int width = 0;
    for (const QImage& code : codes) {
        width += code.width();
    }
    const int gap = codes.size() > 1 ? 40 : 0;
    // Two codes of 174 pixels in a width of 1280 start at (1280 - 348 - 40) / 2 = 446 and 660.
    // With no codes the gap is 0, so the -1 has no effect.
    int x = (size.width() - width - gap * int(codes.size() - 1)) / 2;
    QPainter painter(&picture);
    for (const QImage& code : codes) {
        painter.drawImage(x, (size.height() - code.height()) / 2, code);
        x += code.width() + gap;
    }
    return picture;
}

QImage QrPictures::scene(const QStringList& texts, QSize size)
{
    QList<QImage> codes;
    for (const QString& text : texts) {
        codes.append(code(text));
    }
    return scene(codes, size);
}

QVideoFrame QrPictures::frame(const QImage& picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(gray.size(), QVideoFrameFormat::Format_NV12));
    if (!frame.map(QVideoFrame::WriteOnly)) {
        return {};
    }
    for (int y = 0; y < gray.height(); ++y) {
        // Rows are copied one by one because the frame's lines may be padded beyond the picture's
        // width.
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), gray.constScanLine(y), size_t(gray.width()));
    }
    // NV12 halves the colour plane's height but interleaves two values per pixel pair, so each row
    // is still width bytes long; 128 means no colour.
    for (int y = 0; y < gray.height() / 2; ++y) {
        std::memset(frame.bits(1) + y * frame.bytesPerLine(1), 128, size_t(gray.width()));
    }
    frame.unmap();
    return frame;
}
