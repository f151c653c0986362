/*
 * Paints the same two-colour diagonal twice, into images of equal size, and compares the results.
 * Each data row gives a size, a pixel density and an exposed rectangle, and the test function runs
 * once per row. One helper prepares both images, so only the painting code differs between them.
 * The verdict rests on the largest channel difference and on the number of pixels that differ.
 */
#include "kit/diagonal_gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

// The gradient copied from one line against QPainter filling the same rectangle pixel by pixel.
class TestDiagonalGradient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksAsThePainterDrawsIt_data();
    void looksAsThePainterDrawsIt();
};

void TestDiagonalGradient::looksAsThePainterDrawsIt_data()
{
    // QFETCH looks these columns up by name and type, so a change here must be made in the test
    // function too.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("exposed");
    QTest::newRow("the window") << QSize(1280, 720) << qreal(1) << QRect(0, 0, 1280, 720);
    QTest::newRow("a part of it") << QSize(1280, 720) << qreal(1) << QRect(600, 400, 50, 40);
    QTest::newRow("taller than wide") << QSize(60, 500) << qreal(1) << QRect(0, 0, 60, 500);
    QTest::newRow("twice as dense") << QSize(640, 360) << qreal(2) << QRect(0, 0, 640, 360);
    QTest::newRow("one line") << QSize(300, 1) << qreal(1) << QRect(0, 0, 300, 1);
}

void TestDiagonalGradient::looksAsThePainterDrawsIt()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QRect, exposed);
    const QColor from(0x25, 0x63, 0xEB);
    const QColor to(0x1E, 0x40, 0xAF);
    const QRect rect(QPoint(0, 0), size);
    const auto picture = [&](const std::function<void(QPainter&)>& paint) {
        // The image is sized in device pixels while the painting code works in logical ones: 640
        // by 360 at ratio 2 gives 1280 by 720 pixels.
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // Black stays wherever nothing is painted, so a stray pixel outside the exposed part
        // differs by far more than one step.
        image.fill(Qt::black);
        QPainter painter(&image);
        paint(painter);
        return image;
    };
    DiagonalGradient copied(from, to);
    const QImage made = picture([&](QPainter& painter) { copied.paint(painter, rect, exposed); });
    const QImage drawn = picture([&](QPainter& painter) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.setClipRect(exposed);
        painter.fillRect(rect, gradient);
    });

    int largest = 0;
    qsizetype differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const int difference = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                             std::abs(qBlue(a[x]) - qBlue(b[x]))});
            largest = std::max(largest, difference);
            differing += difference > 0 ? 1 : 0;
        }
    }
    // Where a copied pixel and a worked-out one round apart, they differ by one step of a colour, and
    // few do; nothing outside the exposed part is painted.
    QVERIFY2(largest <= 1, qPrintable(QString::number(largest)));
    // Out of 1280 by 720, or 921600 pixels, at most 92160 may differ.
    QVERIFY2(differing * 10 <= qsizetype(drawn.width()) * drawn.height(), qPrintable(QString::number(differing)));
}

QTEST_MAIN(TestDiagonalGradient)
#include "tst_diagonal_gradient.moc"
