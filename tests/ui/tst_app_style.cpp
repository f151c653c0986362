#include "kit/app_style.h"
#include "kit/drop_down.h"
#include "kit/notice_box.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

void turnWheel(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// The program's look as the style set-up makes it: surfaces, tones and the defaults of Qt's own widgets.
class TestAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void surfacesDrawWhateverTheWidgetIs_data();
    void surfacesDrawWhateverTheWidgetIs();
    void aNewToneReachesTheTextInside();
    void wheelScrollsThePageUnlessTheControlHasFocus();
};

void TestAppStyle::initTestCase()
{
    AppStyle::apply(*qApp);
}

void TestAppStyle::surfacesDrawWhateverTheWidgetIs_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("pill") << AppStyle::Surface::pill << QColor::fromRgba(Palette::blueSoft);
    QTest::newRow("inset") << AppStyle::Surface::inset << QColor::fromRgba(Palette::pageBackground);
    QTest::newRow("error box") << AppStyle::Surface::errorBox << QColor::fromRgba(Palette::redSoft);
    QTest::newRow("white tile") << AppStyle::Surface::whiteTile << QColor::fromRgba(Palette::surface);
}

void TestAppStyle::surfacesDrawWhateverTheWidgetIs()
{
    QFETCH(QString, surface);
    QFETCH(QColor, fill);
    QWidget page;
    QPalette grey = page.palette();
    grey.setColor(QPalette::Window, Qt::darkGray);
    page.setPalette(grey);
    page.setAutoFillBackground(true);
    page.resize(300, 200);
    auto* label = new TextLabel(QStringLiteral("Leader"), AppStyle::Role::body, &page);
    AppStyle::setSurface(label, surface.toLatin1().constData());
    label->setGeometry(20, 20, 200, 120);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(pixelAt(label, QPoint(100, 100)), fill);
}

void TestAppStyle::aNewToneReachesTheTextInside()
{
    NoticeBox box(NoticeBox::Tone::Advice, QStringLiteral("Data profil belum lengkap."));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* text = box.findChild<QLabel*>(QStringLiteral("noticeText"));
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::amberText));
    box.setTone(NoticeBox::Tone::Confirmation);
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::greenText));
    box.setTone(NoticeBox::Tone::Advice);
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::amberText));
}

void TestAppStyle::wheelScrollsThePageUnlessTheControlHasFocus()
{
    PullToRefreshPage page;
    page.resize(400, 300);
    auto* product = new DropDown(QStringLiteral("Produk"));
    for (const char* name : {"Kulkas", "Televisi", "Mesin Cuci"}) {
        product->addOption(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    auto* tenor = new QSpinBox;
    tenor->setRange(1, 12);
    tenor->setAccessibleName(QStringLiteral("Tenor Angsuran"));
    auto* slider = new QSlider(Qt::Horizontal);
    page.contentLayout()->addWidget(product);
    page.contentLayout()->addWidget(tenor);
    page.contentLayout()->addWidget(slider);
    for (int line = 0; line < 40; ++line) {
        page.contentLayout()->addWidget(new QLabel(QStringLiteral("Baris %1").arg(line)));
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // No wheel gives them the focus; a click or Tab does.
    for (QWidget* control : std::initializer_list<QWidget*>{product, tenor, slider}) {
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
    }

    // The focus is on the page, as after reading it.
    page.setFocus();
    QScrollBar* scroll = page.verticalScrollBar();
    for (QWidget* control : std::initializer_list<QWidget*>{product, tenor, slider}) {
        scroll->setValue(0);
        for (int step = 0; step < 3; ++step) {
            turnWheel(control, -120);
        }
        QVERIFY2(scroll->value() > 0, control->metaObject()->className());
    }
    QCOMPARE(product->currentIndex(), 0);
    QCOMPARE(tenor->value(), 1);
    QCOMPARE(slider->value(), 0);

    // With the focus, the wheel is the control's.
    scroll->setValue(0);
    product->setFocus();
    turnWheel(product, -120);
    QCOMPARE(product->currentIndex(), 1);
    tenor->setFocus();
    turnWheel(tenor, 120);
    turnWheel(tenor, 120);
    QCOMPARE(tenor->value(), 3);
    QCOMPARE(scroll->value(), 0);
}

QTEST_MAIN(TestAppStyle)
#include "tst_app_style.moc"
