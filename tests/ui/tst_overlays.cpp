/*
 * Exercises bottom sheets and dialogs over a bare window, without a hub or a login. Tests either
 * open an overlay and look at its geometry, or call exec, act on the overlay while the result is
 * pending, and then wait for that result with runSync. A button ends the overlay with the button's
 * value, while dragging a sheet down, clicking outside it or pressing Escape ends with an invalid
 * QVariant.
 */
#include "api_test_support.h"
#include "kit/bottom_sheet.h"
#include "kit/dialog.h"
#include "kit/readable_column.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestOverlays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void sheetDragStaysWithinItsHeights();
    void sheetDraggedDownFarCloses();
    void sheetClosesOnOutsideClickAndButton();
    void fixedSheet();
    void nonDismissibleDialog();
    void enterActivatesTheDefault();
    void panelsGrowToTheReadableWidthThenStayCentred_data();
    void panelsGrowToTheReadableWidthThenStayCentred();

private:
    std::unique_ptr<QWidget> m_window;
};

// At 1000 by 1000 a sheet's fraction reads directly as pixels: 0.78 is 780 high, and a drag of 10
// pixels changes it by 0.01.
void TestOverlays::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 1000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOverlays::cleanup()
{
    // A new window for each test, so a sheet left open by one is not over the next one's window.
    m_window.reset();
}

void TestOverlays::sheetDragStaysWithinItsHeights()
{
    // The fractions are the starting, the lowest and the highest height, in that order.
    auto* sheet = new BottomSheet(m_window.get(), {0.78, 0.55, 0.94});
    sheet->open();
    QCOMPARE(sheet->panel()->height(), 780);
    // It slides up into place.
    QVERIFY(sheet->panel()->geometry().bottom() > 999);
    // QRect::bottom() is top + height - 1, so a panel resting on the edge of a 1000 pixel window
    // gives 999.
    QTRY_COMPARE(sheet->panel()->geometry().bottom(), 999);

    QWidget* handle = sheet->findChild<QWidget*>(QStringLiteral("sheetHandle"));
    QVERIFY(handle);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 10));
    // From y 10 to -600 is 610 pixels up. 0.78 + 0.61 would be 1.39, so the sheet stops at 0.94.
    QTest::mouseMove(handle, QPoint(10, -600));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(10, -600));
    QCOMPARE(sheet->fraction(), 0.94);
    QCOMPARE(sheet->panel()->height(), 940);

    // 350 pixels down: 0.94 - 0.35 = 0.59, still above the lowest height, so it stays where it was
    // let go.
    sheet->dragBy(350);
    sheet->endDrag();
    QCOMPARE(sheet->fraction(), 0.59);
    // A little past the lowest height: it stops there and stays open.
    sheet->dragBy(90);
    // 0.59 - 0.09 = 0.50 lies below 0.55, but not far enough to close.
    sheet->endDrag();
    QCOMPARE(sheet->fraction(), 0.55);
    QVERIFY(sheet->isOpen());
}

void TestOverlays::sheetDraggedDownFarCloses()
{
    QPointer<BottomSheet> sheet = new BottomSheet(m_window.get(), {0.78, 0.55, 0.94});
    auto result = sheet->exec();
    sheet->dragBy(200);
    // 400 pixels in all: 0.78 - 0.40 = 0.38, well under 0.55. Only endDrag decides about closing,
    // so the sheet is still open here.
    sheet->dragBy(200);
    QVERIFY(sheet->isOpen());
    sheet->endDrag();
    QVERIFY(!runSync(std::move(result)).isValid());
    // Deferred deletions otherwise wait for an event loop; this runs them now, so the QPointer can
    // show that the sheet deleted itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(sheet.isNull());
}

void TestOverlays::sheetClosesOnOutsideClickAndButton()
{
    auto* sheet = new BottomSheet(m_window.get(), {0.5, 0.5, 0.5});
    auto result = sheet->exec();
    // Once the slide is over the panel covers y 500 to 999, which puts the click at 900 inside and
    // the one at 100 outside.
    QTRY_COMPARE(sheet->panel()->geometry().bottom(), 999);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 900));
    QVERIFY(sheet->isOpen());
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 100));
    QVERIFY(!sheet->isOpen());
    QVERIFY(!runSync(std::move(result)).isValid());

    auto* another = new BottomSheet(m_window.get(), {0.5, 0.5, 0.5});
    auto closed = another->exec();
    QTest::mouseClick(another->findChild<QToolButton*>(QStringLiteral("sheetCloseButton")), Qt::LeftButton);
    QVERIFY(!another->isOpen());
    runSync(std::move(closed));
}

void TestOverlays::fixedSheet()
{
    // With lowest and highest equal, a drag has no room to change anything.
    auto* sheet = new BottomSheet(m_window.get(), {0.6, 0.6, 0.6});
    sheet->open();
    sheet->dragBy(-300);
    sheet->endDrag();
    QCOMPARE(sheet->fraction(), 0.6);
    m_window->resize(1000, 500);
    // The sheet keeps its fraction, not its pixels: 0.6 of 500 is 300.
    QTRY_COMPARE(sheet->panel()->height(), 300);
}

void TestOverlays::nonDismissibleDialog()
{
    auto* dialog = new Dialog(m_window.get(), QStringLiteral("Absensi Berhasil"), QStringLiteral("Sesi P3 tercatat."));
    dialog->setDismissible(false);
    // The second argument is what exec yields when the button is pressed, the third makes it the
    // default.
    QPushButton* ok = dialog->addButton(QStringLiteral("OK"), true, true);
    auto result = dialog->exec();
    // Maps a point of the button into the dialog's coordinates, to show the button lies within the
    // panel.
    QVERIFY(dialog->panel()->geometry().contains(ok->mapTo(dialog, QPoint(1, 1))));

    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isOpen());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(runSync(std::move(result)), QVariant(true));

    // A dismissible one closes on a click beside it, with no result.
    auto* plain = new Dialog(m_window.get(), QStringLiteral("Info"));
    plain->addButton(QStringLiteral("Tutup"), false);
    auto dismissed = plain->exec();
    QTest::keyClick(plain, Qt::Key_Escape);
    // The button's value, false, would be a valid QVariant; an invalid one tells dismissal apart
    // from a press.
    QVERIFY(!runSync(std::move(dismissed)).isValid());
}

void TestOverlays::enterActivatesTheDefault()
{
    auto* dialog = new Dialog(m_window.get(), QStringLiteral("Tolak Pengajuan"));
    dialog->addButton(QStringLiteral("Batal"), QStringLiteral("batal"));
    dialog->addButton(QStringLiteral("Tolak"), QStringLiteral("tolak"), true);
    auto result = dialog->exec();
    // The key goes to the dialog, not to a button, so the default answers although it was added
    // second.
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(runSync(std::move(result)).toString(), QStringLiteral("tolak"));
}

void TestOverlays::panelsGrowToTheReadableWidthThenStayCentred_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("panelWidth");
    const int readable = ReadableColumn::maximumWidth;
    QTest::newRow("sheet, narrow window") << "sheet" << 700 << 700;
    QTest::newRow("sheet, wide window") << "sheet" << 1600 << readable;
    // A form keeps 48 pixels free, 24 on each side: 652 wide at x 24. A sheet in the same window
    // takes all 700.
    QTest::newRow("form dialog, narrow window") << "form" << 700 << 700 - 48;
    QTest::newRow("form dialog, wide window") << "form" << 1600 << readable;
    QTest::newRow("message, wide window") << "message" << 1600 << Dialog::compactWidth;
}

void TestOverlays::panelsGrowToTheReadableWidthThenStayCentred()
{
    QFETCH(QString, kind);
    QFETCH(int, windowWidth);
    QFETCH(int, panelWidth);
    m_window->resize(windowWidth, 900);
    Overlay* overlay = nullptr;
    if (kind == QLatin1String("sheet")) {
        overlay = new BottomSheet(m_window.get(), {0.6, 0.6, 0.6});
    } else {
        auto* dialog = new Dialog(m_window.get(), QStringLiteral("Data Approval"));
        // "message" ends up here too, as a dialog that is not wide and so keeps its compact width.
        dialog->setWide(kind == QLatin1String("form"));
        dialog->addButton(QStringLiteral("Batal"), QVariant());
        overlay = dialog;
    }
    overlay->open();
    QTRY_COMPARE(overlay->panel()->width(), panelWidth);
    QCOMPARE(overlay->panel()->x(), (windowWidth - panelWidth) / 2);
    overlay->finish();
}

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
