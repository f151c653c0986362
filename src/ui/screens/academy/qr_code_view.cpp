/*
 * Turns a text into a QR picture and shows it centred in a widget. setValue() only drops the
 * cached picture; the next paint has picture() draw it again at the size then needed, in device
 * pixels, so the edges stay sharp on scaled displays.
 */
#include "screens/academy/qr_code_view.h"

#include <QPainter>

#include <qrencode.h>

#include <cstring>
#include <memory>
#include <vector>

namespace QrCodePicture {

QImage draw(const QString& text, int side, int margin)
{
    const QByteArray utf8 = text.toUtf8();
    // An empty text gives a null image, and so does a side with no room inside the margins; the
    // latter also keeps inner above zero for the division below.
    if (utf8.isEmpty() || side <= 2 * margin) {
        return {};
    }
    // Version 0 lets the library pick the smallest code that fits, and the last argument keeps
    // upper and lower case apart. The result is null if the text cannot be encoded.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code) {
        return {};
    }
    const int modules = code->width;
    const int inner = side - 2 * margin;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(255);
    // The module under each pixel of a row, or -1 in the margin; edges fall on whole pixels.
    std::vector<int> moduleAt(size_t(side), -1);
    for (int x = 0; x < inner; ++x) {
        // With 21 modules on 180 pixels, pixel 8 gives 168 / 180 = 0 and pixel 9 gives 189 / 180 =
        // 1. The 64-bit product cannot overflow.
        moduleAt[size_t(margin + x)] = int(qint64(x) * modules / inner);
    }
    int drawnRow = -1;
    const uchar* drawn = nullptr;
    for (int y = margin; y < margin + inner; ++y) {
        const int row = moduleAt[size_t(y)];
        uchar* line = picture.scanLine(y);
        // Pixel rows within the same module row are equal, so the first is drawn and the rest are
        // copied from it.
        if (row == drawnRow) {
            std::memcpy(line, drawn, size_t(side));
            continue;
        }
        const unsigned char* data = code->data + size_t(row) * size_t(modules);
        for (int x = margin; x < margin + inner; ++x) {
            // The lowest bit of a module byte says whether it is dark; the other bits are masked
            // out.
            line[x] = (data[moduleAt[size_t(x)]] & 1) ? 0 : 255;
        }
        drawnRow = row;
        drawn = line;
    }
    return picture;
}

} // namespace QrCodePicture

QrCodeView::QrCodeView(int side, int margin, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_margin(margin)
{
    setObjectName(QStringLiteral("qrCode"));
    setAccessibleName(QStringLiteral("QR absensi"));
    if (side > 0) {
        setFixedSize(side, side);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
}

void QrCodeView::setValue(const QString& value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    m_picture = QImage();
    update();
}

int QrCodeView::sideNow() const
{
    return m_side > 0 ? m_side : std::min(width(), height());
}

QImage QrCodeView::picture() const
{
    const qreal ratio = devicePixelRatioF();
    const int side = int(std::lround(sideNow() * ratio));
    // A side of 200 at a ratio of 1.5 needs 300 pixels, so a resize or a move to another display
    // redraws the picture.
    if (m_picture.isNull() || m_picture.width() != side) {
        m_picture = QrCodePicture::draw(m_value, side, int(std::lround(m_margin * ratio)));
        m_picture.setDevicePixelRatio(ratio);
    }
    return m_picture;
}

QSize QrCodeView::sizeHint() const
{
    return m_side > 0 ? QSize(m_side, m_side) : QSize(200, 200);
}

void QrCodeView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const int side = sideNow();
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    // White goes under the code even if there is no picture to draw, so an empty value shows a
    // blank square.
    painter.fillRect(square, Qt::white);
    const QImage code = picture();
    if (!code.isNull()) {
        painter.drawImage(square.topLeft(), code);
    }
}
