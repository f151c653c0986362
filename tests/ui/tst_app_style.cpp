#include "kit/app_style.h"
#include "kit/notice_box.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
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

QTEST_MAIN(TestAppStyle)
#include "tst_app_style.moc"
