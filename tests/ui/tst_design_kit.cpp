/*
 * Drives the widgets and painters of the kit as a user or a screen reader would, and checks what
 * they show and emit. Each test slot builds its own widgets on the stack, waits until the window
 * is exposed where layout or painting matters, sends events, and reads the outcome from signal
 * spies, geometry or child widgets found by object name. Results a handler gives at once are
 * compared directly, while those that need the event loop are polled with the QTRY macros. Slots
 * ending in _data supply rows to the slot of the same name. The suite keeps no state between
 * slots, but within one slot the steps build on each other and their order matters.
 */
#include "api_test_support.h"
#include "kit/badge.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/card_list_view.h"
#include "kit/card_painter.h"
#include "kit/clear_layout.h"
#include "kit/file_picker_row.h"
#include "kit/filtered_line_edit.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/network_image.h"
#include "kit/page_header.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/readable_column.h"
#include "kit/responsive_grid.h"
#include "kit/send_action.h"
#include "kit/send_group.h"
#include "kit/signal_awaiter.h"
#include "kit/state_card.h"
#include "kit/tappable_card.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "test_http_server.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace {

// Notes, in order, when its network starts a request and when the watched widget paints.
class OrderLog
{
public:
    // LoggingNetwork and PaintingWidget append to the same list through plain pointers, so the log
    // has to outlive both of them.
    QStringList events;
};

// Stands in for the ordinary network manager and still performs the request. The entry is added
// before the base class is called, so its place in the log marks the moment the request starts,
// not when its reply arrives.
class LoggingNetwork : public QNetworkAccessManager
{
public:
    explicit LoggingNetwork(OrderLog* log)
        : m_log(log)
    {}

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        m_log->events.append(QStringLiteral("request"));
        return QNetworkAccessManager::createRequest(operation, request, data);
    }

private:
    OrderLog* m_log;
};

// Draws nothing itself. Its paint event only leaves a mark in the log, so that painting can be
// ordered against network requests.
class PaintingWidget : public QWidget
{
public:
    explicit PaintingWidget(OrderLog* log)
        : m_log(log)
    {}

protected:
    void paintEvent(QPaintEvent*) override { m_log->events.append(QStringLiteral("paint")); }

private:
    OrderLog* m_log;
};

// Encodes a 40 by 30 picture as PNG in memory. The buffer writes straight into the byte array,
// which is why it must be opened for writing before save() is called. The size matters to a
// caller: the image test compares the decoded picture with 40 by 30.
QByteArray redPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The colour of the icon's most opaque pixel.
QColor inkOf(const QIcon& icon)
{
    // The fixed ARGB format gives each pixel an alpha value to compare, whatever format the pixmap
    // had.
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Edge pixels of a glyph are partly transparent through smoothing, so the most opaque
            // pixel shows the drawing colour best. The comparison is strict: the first of equally
            // opaque pixels wins, and an icon with no ink at all gives back the transparent start
            // value.
            if (pixel.alpha() > ink.alpha()) {
                ink = pixel;
            }
        }
    }
    return ink;
}

// Holds a send back until the test lets it go on.
class Gate : public QObject
{
    Q_OBJECT

public:
    // Emits the signal that the waiting send in sendGroupSendsOneAtATime() awaits. Until this is
    // called, that send stays suspended.
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

// Sends one wheel event to the middle of the widget, 10 pixels below its top edge. The delta is in
// eighths of a degree, so 120 is one notch of a common wheel, and a positive value turns away from
// the user, which scrolls up. It has no pixel delta and no scroll phase, as with a plain mouse.
// sendEvent() delivers before it returns, so a caller can check the effect on the next line.
void turnWheel(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, 10);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Forty lines in a page a few lines high, shown.
void fillLong(PullToRefreshPage& page)
{
    // The fixed height of 300 makes the forty labels overflow, which gives the scroll bar a range.
    // The caller still has to wait for the window to be exposed before it relies on that range.
    page.resize(400, 300);
    for (int i = 0; i < 40; ++i) {
        page.contentLayout()->addWidget(new QLabel(QStringLiteral("Baris %1").arg(i)));
    }
    page.show();
}

} // namespace

// QTest runs the private slots one by one. A slot whose name ends in _data is not a test but fills
// the table for its partner, which then runs once for each row.
class TestDesignKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pullByWheelOnShortContent();
    void pullByKeyboard_data();
    void pullByKeyboard();
    void wheelScrollsLongContentFirst();
    void wheelPullShortOfTheThresholdGoesWhenTheWheelRests();
    void pullByDragging();
    void badgeElidesWithItsWholeText();
    void errorCardAsksToRetry();
    void iconsComeFromTheIconFont();
    void editFilterKeepsMoneyFormatted();
    void gridColumnsFollowTheWidth_data();
    void gridColumnsFollowTheWidth();
    void gridRelaysOutOnResize();
    void cardListActivatesByClickAndEnter();
    void cardListIsAListOfPressableEntries();
    void tappableCardIsAButton();
    void signalAwaiterEndsWithTheSignalOrTheSender();
    void networkImageLoadsOrShowsItsPlaceholder();
    void networkImageAsksAfterTheFrame();
    void textLabelHeightFollowsWhatItShows();
    void selectableLabelTakesItsDocumentOnHover();
    void filePickerTakesOrRefuses_data();
    void filePickerTakesOrRefuses();
    void filePickerTakesADroppedFileAndLetsItGo();
    void fileChooserOpensInTheUsersFolders();
    void sendGroupSendsOneAtATime();
    void sendGroupHeldWhileTheScreenAsks();
    void readableColumnGrowsToItsMaximumThenCentres_data();
    void readableColumnGrowsToItsMaximumThenCentres();
    void pageHeaderShowsTitleSublineAndTrailing();
    void cardPaddingSetsTheContentsMargins_data();
    void cardPaddingSetsTheContentsMargins();
    void fittedLinesKeepToTheirWidthAndCount_data();
    void fittedLinesKeepToTheirWidthAndCount();
    void pillsCentreTheirTextAndCutWhatDoesNotFit();
    void clearLayoutEmptiesItNestedLayoutsToo();
};

// Covers a page whose content does not fill it, so there is nothing to scroll and a turn upwards
// counts as a pull from the first notch.
void TestDesignKit::pullByWheelOnShortContent()
{
    PullToRefreshPage page;
    page.resize(400, 600);
    page.contentLayout()->addWidget(new QLabel(QStringLiteral("Satu baris")));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy refresh(&page, &PullToRefreshPage::refreshRequested);

    // A turn downwards must not count as a pull. After it, one notch up (120) is too little and
    // the second (240 in total) asks for the refresh, so the amount needed lies above 120 and not
    // beyond 240.
    turnWheel(page.viewport(), -120);
    QCOMPARE(refresh.count(), 0);
    turnWheel(page.viewport(), 120);
    QCOMPARE(refresh.count(), 0);
    turnWheel(page.viewport(), 120);
    QCOMPARE(refresh.count(), 1);
    // The page stays in the refreshing state until its owner calls setRefreshing(false); the
    // indicator remains visible for that whole time.
    QVERIFY(page.isRefreshing());
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("refreshIndicator"))->isVisible());

    // No second refresh while the first runs.
    turnWheel(page.viewport(), 360);
    QCOMPARE(refresh.count(), 1);
    page.setRefreshing(false);
    QVERIFY(!page.findChild<QLabel*>(QStringLiteral("refreshIndicator"))->isVisible());
    // A single event of 360 is past the amount needed, so it asks again on its own. The same turn
    // was ignored while the first refresh ran.
    turnWheel(page.viewport(), 360);
    QCOMPARE(refresh.count(), 2);
}

void TestDesignKit::pullByKeyboard_data()
{
    // Key and modifiers travel through the table as plain integers and are cast back to their Qt
    // types where they are used.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier);
}

void TestDesignKit::pullByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PullToRefreshPage page;
    auto* button = new QPushButton(QStringLiteral("Ajukan"));
    page.contentLayout()->addWidget(button);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy refresh(&page, &PullToRefreshPage::refreshRequested);
    // The key goes to a button inside the page, not to the page itself. The shortcut therefore has
    // to work while a child has the focus.
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(refresh.count(), 1);
    // Nothing has called setRefreshing(false) yet, so the second press falls into the running
    // refresh and must not ask again.
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(refresh.count(), 1);
}

void TestDesignKit::wheelScrollsLongContentFirst()
{
    PullToRefreshPage page;
    fillLong(page);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy refresh(&page, &PullToRefreshPage::refreshRequested);
    // Starting at the bottom leaves room to scroll up. The turn of 240 would be enough to refresh
    // a short page; here it has to be spent on scrolling, which the lower scroll bar value proves.
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    turnWheel(page.viewport(), 240);
    QCOMPARE(refresh.count(), 0);
    QVERIFY(page.verticalScrollBar()->value() < page.verticalScrollBar()->maximum());
}

// Checks how a pull is told apart from scrolling: a turn that began as scrolling stays scrolling
// until the wheel has rested for wheelRestMs, even when it carries on at the top.
void TestDesignKit::wheelPullShortOfTheThresholdGoesWhenTheWheelRests()
{
    PullToRefreshPage page;
    fillLong(page);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy refresh(&page, &PullToRefreshPage::refreshRequested);
    auto* indicator = page.findChild<QLabel*>(QStringLiteral("refreshIndicator"));
    // Scrolling up to the top and on in the same turn of the wheel pulls nothing.
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    // Turns one notch at a time until the top is reached, without running the event loop in
    // between, so the notches belong to one unbroken turn.
    while (page.verticalScrollBar()->value() > page.verticalScrollBar()->minimum()) {
        turnWheel(page.viewport(), 120);
    }
    // Four more notches make 480, twice what brought a refresh on the short page. They must still
    // pull nothing, because the wheel has not rested since the scrolling.
    for (int i = 0; i < 4; ++i) {
        turnWheel(page.viewport(), 120);
    }
    QVERIFY(!indicator->isVisible());
    QCOMPARE(refresh.count(), 0);
    // A new turn at the top pulls; let go short of the threshold, the words go once the wheel rests.
    QTest::qWait(PullToRefreshPage::wheelRestMs + 100);
    // The wait above is 100 ms longer than the rest time, so this notch opens a new turn. It shows
    // the indicator but stops short of a refresh.
    turnWheel(page.viewport(), 120);
    QVERIFY(indicator->isVisible());
    QCOMPARE(indicator->text(), QStringLiteral("Tarik untuk memuat ulang"));
    QTRY_VERIFY(!indicator->isVisible());
    // The abandoned pull must not be carried over. If its 120 were still counted, this notch would
    // bring the sum to 240 and refresh; instead a second notch is needed.
    turnWheel(page.viewport(), 120);
    QCOMPARE(refresh.count(), 0);
    turnWheel(page.viewport(), 120);
    QCOMPARE(refresh.count(), 1);
}

void TestDesignKit::badgeElidesWithItsWholeText()
{
    QWidget window;
    // The stretch after the badge takes up the spare width, so with room enough the badge can keep
    // its natural size instead of being pulled wide.
    auto* layout = new QHBoxLayout(&window);
    const QString status = QStringLiteral("Menunggu Approval Area Manager");
    auto* badge = new Badge(status, Tone::warning);
    layout->addWidget(badge);
    layout->addStretch();
    window.resize(600, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Room enough: the whole text, and no tool tip to repeat it.
    QCOMPARE(badge->text(), status);
    QVERIFY(badge->toolTip().isEmpty());
    QCOMPARE(badge->accessibleName(), status);
    // Kept to compare with the narrow state, where the text must be cut and not wrapped onto a
    // second line.
    const int oneLine = badge->height();
    // Narrow: one line still, cut with an ellipsis, the whole text as tool tip and accessible name.
    QVERIFY(badge->minimumSizeHint().width() < badge->sizeHint().width() / 2);
    // Shrinks the window far below what the whole text needs. The layout passes the new width on
    // through the event loop, hence the polling below. A minimum size hint well under the size
    // hint is what allows the layout to squeeze the badge at all.
    window.resize(badge->minimumSizeHint().width() + 40, 80);
    QTRY_VERIFY(badge->isElided());
    QVERIFY(badge->text().endsWith(QChar(0x2026)));
    // The text after cutting, ellipsis included, is measured against the space inside the badge,
    // so a cut that is slightly too long fails here.
    QVERIFY(badge->fontMetrics().horizontalAdvance(badge->text()) <= badge->contentsRect().width());
    QCOMPARE(badge->height(), oneLine);
    QCOMPARE(badge->toolTip(), status);
    QCOMPARE(badge->accessibleName(), status);
    // text() returned the shortened string a moment ago, so getting the whole one back requires
    // the badge to keep the original apart from what it displays. The tool tip must go again too.
    window.resize(600, 80);
    QTRY_COMPARE(badge->text(), status);
    QVERIFY(badge->toolTip().isEmpty());
}

void TestDesignKit::pullByDragging()
{
    PullToRefreshPage page;
    page.resize(400, 600);
    auto* label = new QLabel(QStringLiteral("Tarik saya"));
    page.contentLayout()->addWidget(label);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy refresh(&page, &PullToRefreshPage::refreshRequested);
    // The mouse events go to the content widget that covers the viewport, since that is what lies
    // under a user's pointer.
    QWidget* content = page.widget();

    // A short drag is not enough.
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(50, 20));
    // From y 20 to y 60 is a pull of 40 pixels, which has to stay below
    // PullToRefreshPage::threshold for this check to mean anything.
    QTest::mouseMove(content, QPoint(50, 60));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(50, 60));
    QCOMPARE(refresh.count(), 0);

    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(50, 20));
    // The end point is worked out from the constant: starting at y 20, the drag is threshold + 10
    // pixels long, so the test follows a change of the threshold. The count is read after the
    // release.
    QTest::mouseMove(content, QPoint(50, 20 + PullToRefreshPage::threshold + 10));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(50, 20 + PullToRefreshPage::threshold + 10));
    QCOMPARE(refresh.count(), 1);
}

void TestDesignKit::errorCardAsksToRetry()
{
    // The factory returns a card without a parent, so the test takes ownership through the
    // unique_ptr.
    std::unique_ptr<StateCard> card(StateCard::error(QStringLiteral("Tidak dapat terhubung ke server.")));
    QSignalSpy retry(card.get(), &StateCard::retryRequested);
    auto* button = card->findChild<QPushButton*>(QStringLiteral("retryButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Coba Lagi"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(retry.count(), 1);
    QCOMPARE(card->text(), QStringLiteral("Tidak dapat terhubung ke server."));

    // The second argument replaces the default label of the retry button. The message and the
    // button label are separate, as text() gives back only the message.
    std::unique_ptr<StateCard> other(StateCard::error(QStringLiteral("x"), QStringLiteral("Ulang")));
    QCOMPARE(other->findChild<QPushButton*>(QStringLiteral("retryButton"))->text(), QStringLiteral("Ulang"));
    std::unique_ptr<StateCard> empty(StateCard::empty(QStringLiteral("Belum ada pengajuan terbaru.")));
    QCOMPARE(empty->text(), QStringLiteral("Belum ada pengajuan terbaru."));
}

void TestDesignKit::iconsComeFromTheIconFont()
{
    // The checks below need the icon font to be loaded; stopping here gives a clearer failure than
    // a missing glyph would.
    QVERIFY(IconFont::isAvailable());
    const QFontMetrics metrics(IconFont::font(24));
    for (Icon icon : {Icon::house, Icon::appsGrid, Icon::megaphone, Icon::wallet, Icon::qrScanner, Icon::brokenImage}) {
        // Looks up the first UTF-16 unit of the glyph string, which is enough for glyphs that fit
        // in a single unit.
        QVERIFY(metrics.inFont(IconFont::glyph(icon).at(0)));
    }
    QVERIFY(!IconFont::icon(Icon::house, Qt::blue).isNull());
    // Each icon is drawn once, and no two ask for the same drawing.
    QCOMPARE(IconFont::icon(Icon::house, Qt::blue).cacheKey(), IconFont::icon(Icon::house, Qt::blue).cacheKey());
    // Equal cache keys mean the very same shared icon. The comparisons change the colour, the size
    // and the glyph one at a time, so a cache that left any of the three out of its key would hand
    // back a wrong drawing and fail. They also require the default size to differ from 20.
    const QIcon red = IconFont::icon(Icon::house, Qt::red);
    QVERIFY(red.cacheKey() != IconFont::icon(Icon::house, Qt::blue).cacheKey());
    QVERIFY(red.cacheKey() != IconFont::icon(Icon::house, Qt::red, 20).cacheKey());
    QVERIFY(red.cacheKey() != IconFont::icon(Icon::wallet, Qt::red).cacheKey());
    QCOMPARE(inkOf(red).red(), 255);
    QCOMPARE(inkOf(IconFont::icon(Icon::house, Qt::blue)).blue(), 255);
    // An alpha of 31 out of 255 is about 12 percent: 0.12 × 255 = 30.6, rounded to 31.
    QCOMPARE(IconTile::tileColor(QColor(0x25, 0x63, 0xEB)).alpha(), 31);
}

void TestDesignKit::editFilterKeepsMoneyFormatted()
{
    FilteredLineEdit field;
    field.setObjectName(QStringLiteral("amountField"));
    // The formatter sees each edit and decides the resulting text, so the field holds formatted
    // money after every key and not just at the end.
    field.setFilter(&Rupiah::FormInputFormatter::formatEditUpdate);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QTest::keyClicks(&field, QStringLiteral("1234567"));
    QCOMPARE(field.text(), QStringLiteral("Rp 1.234.567"));
    QCOMPARE(field.cursorPosition(), int(field.text().size()));

    // Typing in the middle still leaves the caret at the end.
    field.setCursorPosition(4);
    // Position 4 lies just after the first digit, in "Rp 1|.234.567". The 9 makes the digits
    // 19234567, which are then grouped afresh as "Rp 19.234.567".
    QTest::keyClick(&field, Qt::Key_9);
    QCOMPARE(field.text(), QStringLiteral("Rp 19.234.567"));
    QCOMPARE(field.cursorPosition(), int(field.text().size()));

    // Letters go; deleting every digit empties the forms field.
    QTest::keyClick(&field, Qt::Key_A);
    QCOMPARE(field.text(), QStringLiteral("Rp 19.234.567"));
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QString());

    FilteredLineEdit approval;
    approval.setFilter(&Rupiah::ApprovalInputFormatter::formatEditUpdate);
    approval.setText(QStringLiteral("Rp 5"));
    approval.show();
    approval.setCursorPosition(4);
    // "Rp 5" has four characters, so the caret is at the end and the key deletes the only digit.
    // This formatter then falls back to "Rp 0", where the one for forms leaves the field empty.
    QTest::keyClick(&approval, Qt::Key_Backspace);
    QCOMPARE(approval.text(), QStringLiteral("Rp 0"));
}

void TestDesignKit::gridColumnsFollowTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // The rows on either side of the step, 1099 and 1100, pin down that a step's width is
    // inclusive.
    QTest::newRow("narrow") << 500 << 2;
    QTest::newRow("just below") << 1099 << 2;
    QTest::newRow("at the step") << 1100 << 4;
    QTest::newRow("wide") << 1600 << 4;
}

void TestDesignKit::gridColumnsFollowTheWidth()
{
    QFETCH(int, width);
    // Each step pairs a smallest width with a number of columns, and the widest step that the
    // width reaches decides: 1099 reaches only the step at 0 and gives 2, 1100 reaches the second
    // and gives 4.
    const QList<ResponsiveGrid::Step> summary{{0, 2}, {1100, 4}};
    QTEST(ResponsiveGrid::columnsFor(width, summary), "columns");
    // Without any steps there is still one column, so a caller never lays out into zero columns.
    QCOMPARE(ResponsiveGrid::columnsFor(width, {}), 1);
}

void TestDesignKit::gridRelaysOutOnResize()
{
    ResponsiveGrid grid({{0, 2}, {1100, 4}});
    for (int i = 0; i < 4; ++i) {
        grid.addWidget(new QLabel(QString::number(i)));
    }
    grid.resize(800, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.columns(), 2);
    // findChildren() lists the labels in the order they were added, so an index here is the
    // position in the grid.
    auto labels = grid.findChildren<QLabel*>();
    // With two columns, label 2 opens the second row and must lie below label 0. With four, label
    // 3 still belongs to the first row and shares its y. Both are polled because the layout moves
    // the labels through the event loop.
    QTRY_VERIFY(labels[2]->y() > labels[0]->y());
    grid.resize(1200, 300);
    QTRY_COMPARE(grid.columns(), 4);
    QTRY_COMPARE(labels[3]->y(), labels[0]->y());
}

void TestDesignKit::cardListActivatesByClickAndEnter()
{
    // A thousand rows are far more than fit into 400 pixels, which the scrolling check at the end
    // depends on.
    QStandardItemModel model;
    for (int i = 0; i < 1000; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Pengumuman %1").arg(i));
        item->setData(QStringLiteral("Isi singkat"), CardRoles::Subtitle);
        item->setData(QStringLiteral("BARU"), CardRoles::BadgeText);
        item->setData(QColor(Qt::red), CardRoles::BadgeColor);
        // The icon is stored as an integer, so it passes through the model as a plain variant.
        item->setData(int(Icon::megaphone), CardRoles::IconName);
        model.appendRow(item);
    }
    CardListView view;
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy activated(&view, &CardListView::cardActivated);

    const QRect second = view.visualRect(model.index(1, 0));
    // The gap between cards is part of the row's height, not spacing added by the view, so rows
    // touch each other and a point in the gap still belongs to a row.
    QCOMPARE(second.height(), CardDelegate::cardHeight + CardDelegate::gap);
    // Cards follow the viewport's width, also after a resize.
    QCOMPARE(second.width(), view.viewport()->width());
    view.resize(900, 400);
    QCoreApplication::processEvents();
    QCOMPARE(view.visualRect(model.index(1, 0)).width(), view.viewport()->width());
    view.resize(600, 400);
    QCoreApplication::processEvents();
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the view. The width was set back to 600 first, and the centre lies inside the card at either
    // width.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.last().first().toModelIndex().row(), 1);

    view.setFocus();
    // The click made row 1 current, so Down moves to row 2 and Return opens that one. The moving
    // alone must not activate anything, as the count rises by just one.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.last().first().toModelIndex().row(), 2);

    // Only the rows in sight are drawn: the last one is far below.
    view.scrollToBottom();
    QVERIFY(view.visualRect(model.index(999, 0)).intersects(view.viewport()->rect()));
    QVERIFY(!view.visualRect(model.index(0, 0)).intersects(view.viewport()->rect()));
}

// Follows the states of a picture from loading to loaded or broken. The server hands out its
// queued replies in order, so each load below has to match the reply queued for it; adding a load
// in between shifts the ones after it.
void TestDesignKit::networkImageLoadsOrShowsItsPlaceholder()
{
    const QByteArray png = redPicture();
    TestHttpServer server;
    server.enqueue(ScriptedReply::text(200, png, "image/png"));
    server.enqueue(ScriptedReply::text(404, "<html>no</html>"));
    // A success status and an image content type around bytes that are no picture: the widget has
    // to judge by decoding, not by the headers.
    server.enqueue(ScriptedReply::text(200, "not a picture", "image/png"));
    QNetworkAccessManager network;
    NetworkImage image(&network);
    image.resize(200, 150);
    image.show();

    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/foto.png"))));
    // Compared directly, because load() must enter the loading state before the event loop runs.
    QCOMPARE(image.state(), NetworkImage::State::Loading);
    QTRY_COMPARE(image.state(), NetworkImage::State::Loaded);
    // The picture's request must not carry the header that holds a user's credentials.
    QVERIFY(!server.requests().last().headers.contains("authorization"));

    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/hilang.png"))));
    QTRY_COMPARE(image.state(), NetworkImage::State::Broken);
    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/rusak.png"))));
    QTRY_COMPARE(image.state(), NetworkImage::State::Broken);

    // Only web addresses are fetched.
    const qsizetype asked = server.requests().size();
    // Refused without waiting: the state is broken as soon as load() returns, and the server has
    // seen no further request.
    image.load(QUrl(QStringLiteral("file:///etc/passwd")));
    QCOMPARE(image.state(), NetworkImage::State::Broken);
    QCOMPARE(server.requests().size(), asked);
    QVERIFY(!image.grab().isNull());

    // An address replaced before its request started is never fetched.
    server.enqueue(ScriptedReply::text(200, png, "image/png"));
    // Both calls happen before control returns to the event loop, so the first address is replaced
    // while its request is still pending. Just one reply is queued, and the path seen by the
    // server must be that of the second address.
    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/lama.png"))));
    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/baru.png"))));
    QTRY_COMPARE(image.state(), NetworkImage::State::Loaded);
    QCOMPARE(server.requests().size(), asked + 1);
    QCOMPARE(server.requests().last().path, QByteArray("/storage/baru.png"));
    // The same replacement, this time by an address that is refused. The pending web request has
    // to be dropped as well, or it would later turn the broken state into another.
    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/lama.png"))));
    image.load(QUrl(QStringLiteral("file:///etc/passwd")));
    // That something does not happen cannot be polled for, so a fixed wait gives a stray request
    // time to reach the server before the counts are compared.
    QTest::qWait(200);
    QCOMPARE(image.state(), NetworkImage::State::Broken);
    QCOMPARE(server.requests().size(), asked + 1);

    // A picture that arrives in parts is put together before it is decoded.
    ScriptedReply inParts = ScriptedReply::text(200, png, "image/png");
    inParts.action = ScriptedReply::Action::Trickle;
    server.enqueue(inParts);
    image.load(QUrl(server.baseUrl(QStringLiteral("/storage/sepotong.png"))));
    QTRY_COMPARE(image.state(), NetworkImage::State::Loaded);
    // The full size proves that the whole picture was decoded and not just its first part.
    QCOMPARE(image.imageSize(), QSize(40, 30));
}

void TestDesignKit::networkImageAsksAfterTheFrame()
{
    TestHttpServer server;
    server.enqueue(ScriptedReply::text(200, redPicture(), "image/png"));
    // The log and the network manager are declared before the window, so they are destroyed after
    // the widgets that use them.
    OrderLog log;
    LoggingNetwork network(&log);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* text = new PaintingWidget(&log);
    auto* image = new NetworkImage(&network);
    layout->addWidget(text);
    layout->addWidget(image);
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // Showing the window has already painted. Those entries are dropped so that the first one left
    // comes from the steps below.
    log.events.clear();

    // A page that shows its text and a picture paints the text before the picture's request starts.
    text->update();
    // update() only schedules a paint, and load() is called before the event loop can deliver it.
    // A request started inside load() would therefore be logged first. More paints may follow, so
    // only the first entry and the number of requests are fixed.
    image->load(QUrl(server.baseUrl(QStringLiteral("/storage/foto.png"))));
    QTRY_COMPARE(image->state(), NetworkImage::State::Loaded);
    QVERIFY(log.events.size() >= 2);
    QCOMPARE(log.events.first(), QStringLiteral("paint"));
    QCOMPARE(log.events.count(QStringLiteral("request")), 1);
}

void TestDesignKit::textLabelHeightFollowsWhatItShows()
{
    TextLabel label(QStringLiteral("Pengajuan"));
    // The height it gives for a width is the one the label would work out afresh.
    const auto asFresh = [&label] {
        // The qualified QLabel:: call bypasses the override and measures anew, while the plain
        // call may answer from what the label remembers. Three widths are compared, so a
        // remembered height given out for the wrong width shows as well.
        for (int width : {40, 200, 600}) {
            if (label.heightForWidth(width) != label.QLabel::heightForWidth(width)) {
                return false;
            }
        }
        return true;
    };
    // One way to alter the label, with a name that appears in the failure message.
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on the same label, so each is checked on top of the ones before it. Each
    // alters something that can affect the height, and the label must forget its remembered
    // heights for every one of them.
    const QList<Change> changes = {
        {"longer text", [&label] { label.setText(QStringLiteral("kata ").repeated(60)); }},
        {"larger font",
         [&label] {
             QFont larger = label.font();
             larger.setPixelSize(30);
             label.setFont(larger);
         }},
        {"indent", [&label] { label.setIndent(80); }},
        {"margin", [&label] { label.setMargin(12); }},
        {"contents margins", [&label] { label.setContentsMargins(0, 20, 0, 20); }},
        {"selectable", [&label] { label.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"shorter text", [&label] { label.setText(QStringLiteral("kata ").repeated(10)); }},
        {"one line", [&label] { label.setWordWrap(false); }},
    };
    // Asks for the heights once before the first change. Without that there would be nothing
    // remembered that could go stale.
    QVERIFY(asFresh());
    for (const Change& change : changes) {
        change.apply();
        QVERIFY2(asFresh(), change.what);
    }
}

void TestDesignKit::selectableLabelTakesItsDocumentOnHover()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new TextLabel(QStringLiteral("Rekening 1234567890 atas nama Sari Wulandari"));
    layout->addWidget(label);
    label->setSelectable(true);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Measured before the label has a document, to be compared with the height once it has one.
    const int height = label->heightForWidth(120);
    // Qt keeps the document of a selectable label in a private child object. Its class is not
    // public, so it is recognised by its class name; a Qt release that renames the class would
    // need this string changed.
    const auto hasDocument = [label] {
        const QObjectList held = label->children();
        return std::any_of(held.cbegin(), held.cend(), [](const QObject* child) {
            return qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0;
        });
    };
    // isSelectable() reports the wish, not the present state: the label already answers true while
    // it has neither a document nor the focus policy of selectable text.
    QVERIFY(label->isSelectable());
    QVERIFY(!hasDocument());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    // The pointer comes over it: the text can be selected, and it measures as before.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
    // The enter event is built and sent by hand, so the test does not depend on where the real
    // pointer is.
    QCoreApplication::sendEvent(label, &enter);
    QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(hasDocument());
    QCOMPARE(label->heightForWidth(120), height);
    // A double click selects the word beneath it, which works only if the document created on
    // hover also handles the mouse.
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(label->hasSelectedText());

    // No longer selectable: the document goes.
    label->setSelectable(false);
    QVERIFY(!(label->textInteractionFlags() & Qt::TextSelectableByMouse));
    QVERIFY(!hasDocument());
}

namespace {

// Returns a picker without a parent that accepts four extensions, given in lower case, and files
// up to 10 × 1024 × 1024 = 10485760 bytes. The caller owns it.
FilePickerRow* documentPicker()
{
    return new FilePickerRow(
        QStringLiteral("1. BPKB / SERTIFIKAT *"),
        {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")},
        10 * 1024 * 1024);
}

// Sets the length with resize() instead of writing data, so a file of 10 MB costs next to nothing
// to make. The file closes when the function returns, and it lives as long as the temporary
// folder.
QString fileOfSize(const QTemporaryDir& folder, const QString& name, qint64 size)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.resize(size);
    }
    return file.fileName();
}

} // namespace

void TestDesignKit::filePickerTakesOrRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    // An empty refusal marks a row whose file has to be taken; any other text is the exact message
    // expected.
    QTest::addColumn<QString>("refusal");
    // 10485760 is exactly the limit and is still taken, while 10485761 in a later row is one byte
    // too many. The upper-case name checks that the extension is compared without regard to case.
    QTest::newRow("at the limit") << "bpkb.pdf" << qint64(10485760) << QString();
    QTest::newRow("upper-case extension") << "FOTO.JPG" << qint64(2048) << QString();
    QTest::newRow("one byte over") << "bpkb.pdf" << qint64(10485761) << "Ukuran file maksimal 10 MB.";
    QTest::newRow("another kind") << "aplikasi.exe" << qint64(10)
                                  << "Jenis file tidak didukung. Pilih file PDF / JPG / JPEG / PNG.";
    QTest::newRow("no extension") << "bpkb" << qint64(10)
                                  << "Jenis file tidak didukung. Pilih file PDF / JPG / JPEG / PNG.";
}

void TestDesignKit::filePickerTakesOrRefuses()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    std::unique_ptr<FilePickerRow> picker(documentPicker());
    QSignalSpy refused(picker.get(), &FilePickerRow::refused);
    QSignalSpy changed(picker.get(), &FilePickerRow::fileChanged);
    const QString path = fileOfSize(folder, name, size);
    // The return value and the signals have to agree: a file taken gives true and one fileChanged,
    // a file turned down gives false, one refused with the message, and no file kept.
    QCOMPARE(picker->choosePath(path), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(picker->file());
        QCOMPARE(picker->file()->name, name);
        QCOMPARE(picker->file()->size, size);
        QCOMPARE(picker->file()->path, QFileInfo(path).absoluteFilePath());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(picker->findChild<QPushButton*>(QStringLiteral("filePickerChoose"))->text(),
                 QStringLiteral("Ganti File"));
    } else {
        QVERIFY(!picker->file());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), refusal);
    }
    // A file gone before it could be taken is refused with the reading failure.
    QVERIFY(!picker->choosePath(folder.filePath(QStringLiteral("hilang.pdf"))));
    // Read with last(), because a row that was refused already has an earlier entry in the spy.
    // The missing file has an allowed extension, so its kind cannot be the reason for the refusal.
    QCOMPARE(refused.last().first().toString(), QStringLiteral("File tidak dapat dibaca. Pilih ulang file."));
}

void TestDesignKit::filePickerTakesADroppedFileAndLetsItGo()
{
    QTemporaryDir folder;
    std::unique_ptr<FilePickerRow> picker(documentPicker());
    picker->resize(400, 160);
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
    QMimeData data;
    // The event objects only point to this data, so it has to stay alive while they are in use.
    data.setUrls({QUrl::fromLocalFile(fileOfSize(folder, QStringLiteral("foto.png"), 4096))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.get(), &enter);
    // In a real drag, Qt delivers a drop only to a widget that accepted the drag first, so the
    // acceptance is checked apart from the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.get(), &drop);
    QVERIFY(picker->file());
    QCOMPARE(picker->file()->name, QStringLiteral("foto.png"));
    auto* remove = picker->findChild<QToolButton*>(QStringLiteral("filePickerRemove"));
    QVERIFY(remove->isVisible());
    QCOMPARE(remove->accessibleName(), QStringLiteral("Hapus file"));
    // Removing the file brings the row back to its first state, including the label of the choose
    // button.
    remove->click();
    QVERIFY(!picker->file());
    QCOMPARE(picker->findChild<QPushButton*>(QStringLiteral("filePickerChoose"))->text(), QStringLiteral("Pilih File"));
    // Two files at once are not taken.
    data.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.pdf"))),
                  QUrl::fromLocalFile(folder.filePath(QStringLiteral("b.pdf")))});
    QDragEnterEvent twoFiles(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starting from not accepted, the event can end up accepted only if the picker itself agrees
    // to take it.
    twoFiles.setAccepted(false);
    QCoreApplication::sendEvent(picker.get(), &twoFiles);
    QVERIFY(!twoFiles.isAccepted());
}

void TestDesignKit::fileChooserOpensInTheUsersFolders()
{
    std::unique_ptr<FilePickerRow> picker(documentPicker());
    picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
    // The click returns while the chooser is still open, so the dialog must be opened without
    // blocking. It is then found as a child of the picker.
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("filePickerChoose")), Qt::LeftButton);
    auto* chooser = picker->findChild<QFileDialog*>();
    QVERIFY(chooser);
    // The documents folder is preferred and the home folder will do in its place, so the test
    // accepts either, whichever the machine provides.
    const QString folder = chooser->directory().absolutePath();
    QVERIFY2(folder == QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath() ||
                 folder == QDir::home().absolutePath(),
             qPrintable(folder));
    // Not the folder the program happens to run in (its build folder, here).
    QVERIFY(folder != QDir::current().absolutePath());
    // Closes the dialog before the picker that owns it is destroyed.
    chooser->reject();
}

// Two buttons share one group, and while one of them sends, the other can neither be pressed nor
// send through its action.
void TestDesignKit::sendGroupSendsOneAtATime()
{
    QWidget screen;
    auto* approve = new Button(QStringLiteral("Approve"), Button::Variant::Primary, &screen);
    auto* reject = new Button(QStringLiteral("Reject"), Button::Variant::Danger, &screen);
    auto* group = new SendGroup(&screen);
    auto* approving = new SendAction(approve, QStringLiteral("Memproses..."));
    auto* rejecting = new SendAction(reject);
    group->add(approving);
    group->add(rejecting);
    QSignalSpy busy(group, &SendGroup::busyChanged);
    Gate gate;
    int sent = 0;
    // The send counts itself when it starts and then stays suspended until the gate opens. A
    // coroutine lambda keeps its captures in the closure and not in its own frame, so the closure,
    // the counter and the gate must all live until the send has ended.
    const SendAction::Send waiting = [&]() -> QCoro::Task<QString> {
        ++sent;
        auto opened = qCoro(&gate, &Gate::opened);
        co_await std::move(opened);
        co_return QString();
    };

    auto first = approving->run(waiting);
    // The send has begun by the time run() returns, without the event loop. The task is kept in a
    // variable, because its result is fetched only after the gate opens.
    QCOMPARE(sent, 1);
    QVERIFY(group->isBusy());
    QVERIFY(approve->isBusy() && !approve->isEnabled());
    // The other button waits too, and neither sends again meanwhile.
    QVERIFY(!reject->isEnabled() && !reject->isBusy());
    // The gate is still shut, so these calls can come back only because run() answers false
    // without starting the send. The counter confirms that.
    QVERIFY(!runSync(rejecting->run(waiting)));
    QVERIFY(!runSync(approving->run(waiting)));
    QCOMPARE(sent, 1);

    gate.open();
    QVERIFY(runSync(std::move(first)));
    QVERIFY(!group->isBusy());
    // Both buttons are free again, not just the one that sent.
    QVERIFY(approve->isEnabled() && !approve->isBusy() && reject->isEnabled());
    // One change to busy and one back. The two attempts that were turned away must not have
    // emitted anything.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy.at(0).first().toBool(), true);
    QCOMPARE(busy.at(1).first().toBool(), false);

    // One that fails lets the others go again as well.
    const SendAction::Send failing = []() -> QCoro::Task<QString> {
        throw std::runtime_error("Tidak dapat terhubung ke server.");
        // Never reached, but it is what makes the lambda a coroutine. Without it the exception
        // would be thrown out of the call itself instead of being carried by the task.
        co_return QString();
    };
    // run() turns the exception into the answer false. The group must be released on this path
    // too, or both buttons would stay disabled.
    QVERIFY(!runSync(rejecting->run(failing)));
    QVERIFY(approve->isEnabled() && reject->isEnabled() && !group->isBusy());
}

// Checks the scoped hold, which keeps a group busy although no action is sending. It lasts as long
// as the object does, so leaving the block is what releases it.
void TestDesignKit::sendGroupHeldWhileTheScreenAsks()
{
    QWidget screen;
    auto* approve = new Button(QStringLiteral("Approve"), Button::Variant::Primary, &screen);
    auto* reject = new Button(QStringLiteral("Reject"), Button::Variant::Danger, &screen);
    auto* group = new SendGroup(&screen);
    auto* approving = new SendAction(approve);
    group->add(approving);
    group->add(new SendAction(reject));
    int sent = 0;
    const SendAction::Send counting = [&]() -> QCoro::Task<QString> {
        ++sent;
        co_return QString();
    };
    {
        // A dialog asks before the approval is sent: nothing sends meanwhile, and both buttons wait.
        const SendGroup::Hold asking(group);
        QVERIFY(group->isBusy());
        QVERIFY(!approve->isEnabled() && !reject->isEnabled());
        // The group is held but this button is not sending, so it is disabled without showing
        // itself as busy.
        QVERIFY(!approve->isBusy());
        QVERIFY(!runSync(approving->run(counting)));
        QCOMPARE(sent, 0);
        {
            // An inner hold that ends must not release the outer one. The group therefore has to
            // become free with the last hold, not with the first that goes.
            const SendGroup::Hold again(group);
        }
        QVERIFY(group->isBusy());
    }
    QVERIFY(!group->isBusy());
    QVERIFY(approve->isEnabled() && reject->isEnabled());
    QVERIFY(runSync(approving->run(counting)));
    QCOMPARE(sent, 1);
    // A hold that outlives its group lets go quietly.
    auto* gone = new SendGroup;
    const SendGroup::Hold outliving(gone);
    // The hold is destroyed at the end of the function, after its group. Its destructor has to
    // notice that the group is gone and must not reach through the old pointer.
    delete gone;
}

void TestDesignKit::readableColumnGrowsToItsMaximumThenCentres_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("contentWidth");
    // The rows take the limit from the constant, but the fixed widths assume that it lies between
    // 600 and 1400. Outside that range the narrow or the wide row would no longer test what its
    // name says.
    const int readable = ReadableColumn::maximumWidth;
    QTest::newRow("narrow window") << readable << 600 << 600;
    QTest::newRow("at the maximum") << readable << readable << readable;
    QTest::newRow("wide window") << readable << 1400 << readable;
    QTest::newRow("a maximum of its own") << 500 << 1400 << 500;
}

void TestDesignKit::readableColumnGrowsToItsMaximumThenCentres()
{
    QFETCH(int, maximum);
    QFETCH(int, width);
    QFETCH(int, contentWidth);
    auto* form = new QWidget;
    // A bare widget has no size hint of its own, so it is given a height to be laid out with.
    form->setMinimumHeight(40);
    ReadableColumn column(form, maximum);
    QCOMPARE(column.content(), form);
    column.resize(width, 100);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    QTRY_COMPARE(form->width(), contentWidth);
    // Whatever width is left over is split evenly: 1400 wide with a maximum of 500 leaves 900, so
    // the form starts at x 450. In a narrow window nothing is left and it starts at 0.
    QCOMPARE(form->x(), (width - contentWidth) / 2);
}

void TestDesignKit::pageHeaderShowsTitleSublineAndTrailing()
{
    PageHeader header(QStringLiteral("Aktivitas"));
    header.resize(600, 120);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    QCOMPARE(header.titleLabel()->text(), QStringLiteral("Aktivitas"));
    // Without a subline the label is hidden, not merely blank, so it takes no room in the header.
    // Setting a text shows it and clearing the text hides it again.
    QVERIFY(header.sublineLabel()->isHidden());
    header.setSubline(QStringLiteral("Pengajuan dan persetujuan Anda"));
    QVERIFY(header.sublineLabel()->isVisible());
    header.setTitle(QStringLiteral("Profil"));
    QCOMPARE(header.titleLabel()->text(), QStringLiteral("Profil"));

    // The trailing action sits at the end of the title's line, above the subline.
    QPointer<QWidget> first = new Button(QStringLiteral("Ajukan"), Button::Variant::Text);
    // The header becomes the parent of the widget it is given. The QPointer turns null once the
    // widget is destroyed, which is how the test can see the deletion further down.
    header.setTrailing(first);
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(first->parentWidget(), &header);
    QVERIFY(first->geometry().left() > header.titleLabel()->geometry().left());
    // QRect::right() is left + width - 1, hence the -1. Half a button's width is allowed for the
    // header's margins, and in the next check half its height for an overlap with the subline.
    QVERIFY(first->geometry().right() >= header.width() - 1 - first->width() / 2);
    QVERIFY(first->geometry().bottom() <= header.sublineLabel()->geometry().top() + first->height() / 2);
    // Another takes its place; none leaves it empty.
    QPointer<QWidget> second = new Button(QStringLiteral("Filter"), Button::Variant::Text);
    header.setTrailing(second);
    // Checked without running the event loop, so the header has to delete the replaced widget at
    // once and not later. A caller must not use a trailing widget after setting another one or
    // null.
    QVERIFY(first.isNull());
    header.setTrailing(nullptr);
    QVERIFY(second.isNull());
    header.setSubline(QString());
    QVERIFY(header.sublineLabel()->isHidden());
}

void TestDesignKit::cardPaddingSetsTheContentsMargins_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("margin");
    // The enumeration values travel as integers and are cast back in the test. The margins of 12,
    // 16 and 24 are written out on purpose, so a change to the kit's spacing shows up here.
    QTest::newRow("compact") << int(Card::Padding::compact) << 12;
    QTest::newRow("regular") << int(Card::Padding::regular) << 16;
    QTest::newRow("roomy") << int(Card::Padding::roomy) << 24;
}

void TestDesignKit::cardPaddingSetsTheContentsMargins()
{
    QFETCH(int, padding);
    QFETCH(int, margin);
    const auto chosen = Card::Padding(padding);
    QCOMPARE(Card::margins(chosen), QMargins(margin, margin, margin, margin));
    Card card;
    // Creates the column and installs it as the card's own layout, so widgets added to it become
    // children of the card.
    QVBoxLayout* column = card.column(chosen);
    QCOMPARE(card.layout(), column);
    auto* text = new QLabel(QStringLiteral("Rapat evaluasi"));
    column->addWidget(text);
    card.resize(300, 120);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The position is relative to the card, so it equals the margin only if neither a frame nor
    // the layout adds anything further.
    QCOMPARE(text->pos(), QPoint(margin, margin));
}

void TestDesignKit::cardListIsAListOfPressableEntries()
{
    QStandardItemModel model;
    for (const char* title : {"Rapat", "Libur", "Cuti"}) {
        model.appendRow(new QStandardItem(QString::fromLatin1(title)));
    }
    // Only the third entry gets a text of its own for assistive tools; the other two have to fall
    // back on their titles.
    model.item(2)->setData(QStringLiteral("Cuti, disetujui"), Qt::AccessibleTextRole);
    CardListView view;
    view.setAccessibleName(QStringLiteral("Pengumuman"));
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The interface belongs to Qt's accessibility cache, so the test must not delete it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Pengumuman"));
    QCOMPARE(list->childCount(), 3);
    // The accessible text when the model gives one, else the title.
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Rapat"));
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("Cuti, disetujui"));
    QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
    QCOMPARE(list->indexOfChild(list->child(1)), 1);
    const QRect second = list->child(1)->rect();
    // Accessible rectangles are in screen coordinates, while visualRect() counts from the
    // viewport, so the corner is mapped before comparing.
    QCOMPARE(second, QRect(view.viewport()->mapToGlobal(view.visualRect(model.index(1, 0)).topLeft()),
                           view.visualRect(model.index(1, 0)).size()));
    // Compares pointers: asking twice for the same entry has to yield the same interface object,
    // whether by index or by position.
    QCOMPARE(list->childAt(second.center().x(), second.center().y()), list->child(1));

    // Pressed, an entry becomes current and opens as a click on it does; set focus only moves there.
    QSignalSpy activated(&view, &CardListView::cardActivated);
    QAccessibleActionInterface* actions = list->child(1)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toModelIndex().row(), 1);
    QCOMPARE(view.currentIndex().row(), 1);
    // Moving the focus changes the current row, yet the count of activations must stay at one.
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(view.currentIndex().row(), 2);
    QCOMPARE(activated.size(), 1);

    // The entries follow the model: a row gone, the ones after it move up.
    model.removeRow(0);
    // The same list interface is used after the row is gone, so it has to read the model afresh.
    // The entries are fetched again by index, and an index past the end gives null.
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Libur"));
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Cuti, disetujui"));
    QVERIFY(!list->child(2));
    // A list that cannot be used now opens nothing.
    view.setEnabled(false);
    QVERIFY(list->child(0)->state().disabled);
    // The action is still offered on a disabled list, so the press itself has to be ignored.
    list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(activated.size(), 1);
}

// A card that is pressed as a whole must present itself as a button to assistive tools, with a
// name, a description and a press action.
void TestDesignKit::tappableCardIsAButton()
{
    TappableCard card(QStringLiteral("Data Karyawan"));
    card.setAccessibleDescription(QStringLiteral("Lihat data"));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&card);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Data Karyawan"));
    QCOMPARE(button->text(QAccessible::Description), QStringLiteral("Lihat data"));
    QVERIFY(button->state().focusable);
    QVERIFY(!button->state().checkable);
    QSignalSpy clicked(&card, &TappableCard::clicked);
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
    card.setEnabled(false);
    // Pressing through accessibility follows the same rule as the mouse: a disabled card does not
    // emit clicked, so the count stays at one.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
}

namespace {

// Waits for the page's signal and answers whether it came. The awaiter lives in the coroutine's
// frame, so it lasts until the answer is given. The page may be null or may be deleted during the
// wait.
QCoro::Task<bool> refreshRequested(PullToRefreshPage* page)
{
    SignalAwaiter refreshing(page, &PullToRefreshPage::refreshRequested);
    co_return co_await refreshing;
}

} // namespace

void TestDesignKit::signalAwaiterEndsWithTheSignalOrTheSender()
{
    // The signal: it answers true, at once.
    auto* page = new PullToRefreshPage;
    // The task runs up to its co_await as soon as it is created, so it is already listening when
    // the signal is emitted below.
    QCoro::Task<bool> waiting = refreshRequested(page);
    QVERIFY(!waiting.isReady());
    Q_EMIT page->refreshRequested();
    // Ready straight after the emit, with no event loop in between: the coroutine is resumed
    // inside the emission itself.
    QVERIFY(waiting.isReady());
    QVERIFY(runSync(std::move(waiting)));

    // The sender goes first: it answers false, at once.
    QCoro::Task<bool> orphaned = refreshRequested(page);
    // The page served both waits and is released here, as part of the test. Its destruction must
    // end the second wait, or the caller would stay suspended for good.
    delete page;
    QVERIFY(orphaned.isReady());
    QVERIFY(!runSync(std::move(orphaned)));

    // No sender: false without waiting.
    QCoro::Task<bool> none = refreshRequested(nullptr);
    QVERIFY(none.isReady());
    QVERIFY(!runSync(std::move(none)));
}

void TestDesignKit::fittedLinesKeepToTheirWidthAndCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxLines");
    // An empty list means that the exact breaks are not compared, since they depend on the font of
    // the machine. Such rows are still held to the general rules on width, count and order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("cut");
    const QString words = QStringLiteral("Pengajuan kasbon disetujui oleh area manager dan menunggu HRD");
    QTest::newRow("fits one line") << QStringLiteral("Rapat") << 300 << 2 << QStringList{"Rapat"} << false;
    QTest::newRow("a line break reads as a space")
        << QStringLiteral("Rapat\nkoordinasi") << 300 << 2 << QStringList{"Rapat koordinasi"} << false;
    QTest::newRow("broken between words")
        << QStringLiteral("Rapat koordinasi") << 80 << 2 << QStringList{"Rapat", "koordinasi"} << false;
    QTest::newRow("more than the lines") << words << 140 << 2 << QStringList() << true;
    QTest::newRow("one line of many") << words << 140 << 1 << QStringList() << true;
    // There is no space to break at, so the word itself has to be split over both lines and then
    // cut.
    QTest::newRow("a word longer than the line") << QString(60, QLatin1Char('x')) << 100 << 2 << QStringList() << true;
    // An empty text still takes its one line, so that what follows stands where it always does.
    QTest::newRow("nothing") << QString() << 100 << 2 << QStringList{QString()} << false;
}

void TestDesignKit::fittedLinesKeepToTheirWidthAndCount()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    QFETCH(bool, cut);
    QFont font;
    // A size in pixels keeps the widths in the table independent of the screen's resolution.
    font.setPixelSize(13);
    const QStringList fitted = CardPainter::fittedLines(text, font, width, maxLines);
    if (!lines.isEmpty()) {
        QCOMPARE(fitted, lines);
    }
    if (cut) {
        // A text is cut only when the lines are used up, so a cut one fills all of them and
        // carries the ellipsis at the end of the last.
        QCOMPARE(fitted.size(), maxLines);
        QVERIFY(fitted.last().endsWith(QChar(0x2026)));
    }
    QVERIFY(fitted.size() <= maxLines);
    const QFontMetricsF metrics(font);
    for (const QString& line : fitted) {
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        // A blank line is allowed only for an empty text; anywhere else it would waste one of the
        // few lines.
        QVERIFY(!line.isEmpty() || text.isEmpty());
    }
    // What shows is the text from its start, in order.
    QString shown = fitted.join(QLatin1Char(' '));
    shown.remove(QChar(0x2026));
    // Spaces are removed on both sides, because join() puts one between lines even where a long
    // word was split. "Rapat" and "koordinasi" become "Rapatkoordinasi", which must be the start
    // of the text treated in the same way.
    QVERIFY(QString(text)
                .replace(QLatin1Char('\n'), QLatin1Char(' '))
                .remove(QLatin1Char(' '))
                .startsWith(shown.remove(QLatin1Char(' '))));
}

void TestDesignKit::pillsCentreTheirTextAndCutWhatDoesNotFit()
{
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    const QColor green(0x16, 0xa3, 0x4a);
    // Paints a pill of the given width at the left edge of a white picture 200 pixels wide, with a
    // padding of 10. The rest stays white, so anything drawn beyond the pill can be seen. The
    // painter is ended before the image is handed back.
    const auto painted = [&](const QString& text, qreal width) {
        QImage image(200, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        CardPainter::paintPill(&painter, QRectF(0, 0, width, 24), text, green, font, 10);
        painter.end();
        return image;
    };
    // Where the text's ink lies: its columns.
    const auto inked = [](const QImage& image) {
        int first = image.width();
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qRed(image.pixel(x, y)) < 120) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    const QString text = QStringLiteral("Disetujui");
    const qreal whole = CardPainter::pillWidth(text, font, 10);
    // The width is the text's advance plus the padding of 10 on both sides.
    QCOMPARE(whole, QFontMetricsF(font).horizontalAdvance(text) + 20);
    const QImage fitting = painted(text, whole);
    // The fill, the colour at low opacity, spans the pill and nothing beyond it.
    QCOMPARE(fitting.pixelColor(int(whole) / 2, 2), [&] {
        // The expected colour is made by painting the same soft tone over white in the same image
        // format, so both go through the same blending and rounding. The sampled point is in the
        // middle of the pill but only 2 pixels from its top, clear of the text and the round
        // corners.
        QImage fill(1, 1, QImage::Format_ARGB32_Premultiplied);
        fill.fill(Qt::white);
        QPainter painter(&fill);
        painter.fillRect(fill.rect(), ToneColors::soft(green));
        painter.end();
        return fill.pixelColor(0, 0);
    }());
    QCOMPARE(fitting.pixelColor(int(whole) + 2, 12), QColor(Qt::white));
    const auto [left, right] = inked(fitting);
    // The padding is 10; one pixel less is allowed for smoothed edges of the letters.
    QVERIFY(left >= 9 && right <= whole - 9);
    QVERIFY(std::abs((left + right) / 2.0 - whole / 2) <= 1.5);
    // Narrower than the text: cut with an ellipsis, still inside the padding.
    const qreal narrow = whole / 2;
    const auto [cutLeft, cutRight] = inked(painted(text, narrow));
    // Makes sure something was drawn at all. An empty pill would give 200 and -1 and could
    // otherwise pass for text that keeps to its padding.
    QVERIFY(cutRight >= cutLeft);
    QVERIFY(cutLeft >= 9 && cutRight <= narrow - 9);
}

void TestDesignKit::clearLayoutEmptiesItNestedLayoutsToo()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* first = new QLabel(QStringLiteral("Satu"));
    layout->addWidget(first);
    // The spacing and the nested row are items without a widget of their own, and they have to
    // leave the layout along with the label.
    layout->addSpacing(12);
    auto* row = new QHBoxLayout;
    auto* inner = new QPushButton(QStringLiteral("Dua"));
    row->addWidget(inner);
    layout->addLayout(row);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // These pointers turn null when the widgets are destroyed, which separates being hidden from
    // being gone.
    QPointer<QWidget> gone[] = {first, inner};

    // A button whose own click empties the page is still there when its signal returns.
    bool pressed = false;
    connect(inner, &QPushButton::clicked, &page, [&] {
        // Runs while the button is still emitting its own signal. Deleting it on the spot would
        // destroy the sender in the middle of its click, so clearLayout() has to put the deletion
        // off.
        clearLayout(layout);
        pressed = true;
    });
    QTest::mouseClick(inner, Qt::LeftButton);
    QVERIFY(pressed);
    QCOMPARE(layout->count(), 0);
    for (const QPointer<QWidget>& widget : gone) {
        QVERIFY(widget);
        // Until they are deleted the widgets are still children of the page, so they are hidden at
        // once and cannot show through new content.
        QVERIFY(widget->isHidden());
    }
    // Polling runs the event loop, which carries out the deferred deletions.
    QTRY_VERIFY(!gone[0] && !gone[1]);
    // Only the contents went; the layout itself stays in place and can be filled again.
    layout->addWidget(new QLabel(QStringLiteral("Baru")));
    QCOMPARE(layout->count(), 1);
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestDesignKit)
#include "tst_design_kit.moc"
