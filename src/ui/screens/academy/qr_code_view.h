// A text drawn as a QR code: black square modules on white with a white margin around them, in the smallest
// version that holds the text, at error correction level L.
#pragma once

#include <QImage>
#include <QWidget>

namespace QrCodePicture {

// The code filling a square of the side in pixels, the margin included; a null picture when the text does not fit
// in a QR code.
QImage draw(const QString& text, int side, int margin);

} // namespace QrCodePicture

class QrCodeView : public QWidget
{
    Q_OBJECT

public:
    // The side and the margin in logical pixels; a side of 0 fills the widget's shorter edge.
    explicit QrCodeView(int side = 0, int margin = 10, QWidget* parent = nullptr);

    void setValue(const QString& value);
    const QString& value() const { return m_value; }
    // The code as drawn now, in device pixels.
    QImage picture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int sideNow() const;

    QString m_value;
    int m_side;
    int m_margin;
    mutable QImage m_picture;
};
