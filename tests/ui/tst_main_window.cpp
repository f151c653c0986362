/*
 * Drives the real main window through Qt Test to check that its place on the screen carries over
 * from one run to the next, and that keys act according to the focus and any open dialog. A run is
 * played by building, showing and closing a window; once it is destroyed, a second one is built
 * that has to find the place in QSettings. Those settings get names of their own at the start, are
 * emptied before each test function and are deleted at the end. The keyboard tests build small
 * screens, wait for the window to be active and then send keys to single widgets.
 */
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/screen.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The program's window: where it opens, run after run.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstRunOpensAtTheFirstPlace();
    void opensWhereItWasLeft();
    void opensMaximisedWhenLeftMaximised();
    void aPlaceNoScreenShowsMovesOntoOne_data();
    void aPlaceNoScreenShowsMovesOntoOne();
    void enterPressesTheFocusedButton();
    void tabGoesRoundAnOpenDialogOnly();
    void keysReachThePageFromATextInput();

private:
    static std::unique_ptr<MainWindow> openWindow();
    // The part of the primary screen left over by panels and taskbars, so a window placed inside
    // it need not be moved by the desktop.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void TestMainWindow::initTestCase()
{
    // The settings of this test alone, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    // A default-constructed QSettings finds its storage by these two names, so they must be set
    // before init() first touches it.
    QCoreApplication::setOrganizationName(QStringLiteral("Sarvento Test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_main_window"));
}

void TestMainWindow::init()
{
    // Runs before every test function and every data row, so a place or a maximised state left by
    // one cannot decide where the next one's first window opens.
    QSettings().clear();
}

void TestMainWindow::cleanupTestCase()
{
    QSettings settings;
    settings.clear();
    // Writes the cleared state out now. A change still pending when the object is destroyed would
    // be written then, and could bring the removed file back.
    settings.sync();
    QFile::remove(settings.fileName());
}

// Shows the window but does not wait for it. Callers wait for exposure themselves, because QVERIFY
// leaves a function with a plain return and so cannot be used in one that returns a value.
std::unique_ptr<MainWindow> TestMainWindow::openWindow()
{
    auto window = std::make_unique<MainWindow>(new Screen(QStringLiteral("Mulai")), ShellPagesFactory());
    window->show();
    return window;
}

void TestMainWindow::firstRunOpensAtTheFirstPlace()
{
    std::unique_ptr<MainWindow> window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), MainWindow::firstPlace.size());
    // The size is compared without the window frame, but the corner with it: firstPlace gives the
    // outer top left and the inner size.
    QCOMPARE(window->frameGeometry().topLeft(), MainWindow::firstPlace.topLeft());
}

void TestMainWindow::opensWhereItWasLeft()
{
    // Counted from the corner of the available area: if that starts at 0,30 under a top panel, the
    // window goes to 60,70.
    const QRect left(available().topLeft() + QPoint(60, 40), QSize(520, 380));
    {
        std::unique_ptr<MainWindow> window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(left);
        // The window system may apply a new geometry later, so the test waits for it before
        // closing. Otherwise the old place could be the one that is kept.
        QTRY_COMPARE(window->geometry(), left);
        window->close();
    }
    std::unique_ptr<MainWindow> again = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QCOMPARE(again->geometry(), left);
}

void TestMainWindow::opensMaximisedWhenLeftMaximised()
{
    {
        std::unique_ptr<MainWindow> window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized());
        window->close();
    }
    std::unique_ptr<MainWindow> again = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QVERIFY(again->isMaximized());
}

void TestMainWindow::aPlaceNoScreenShowsMovesOntoOne_data()
{
    QTest::addColumn<QPoint>("leftAt");
    QTest::addColumn<int>("screenNumber");
    // Screen number 0 leaves the saved bytes as the window wrote them; another number is patched
    // into them before the second run.
    QTest::newRow("far right and below") << QPoint(9000, 7000) << 0;
    QTest::newRow("far left and above") << QPoint(-9000, -7000) << 0;
    QTest::newRow("on a screen that is gone") << QPoint(3000, 100) << 4;
}

void TestMainWindow::aPlaceNoScreenShowsMovesOntoOne()
{
    QFETCH(QPoint, leftAt);
    QFETCH(int, screenNumber);
    {
        std::unique_ptr<MainWindow> window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(QRect(leftAt, QSize(520, 380)));
        window->close();
    }
    if (screenNumber != 0) {
        // The saved place names the screen by its number, after the format's head and two rectangles.
        QByteArray saved = QSettings().value(QLatin1String(MainWindow::geometryKey)).toByteArray();
        QDataStream number(&saved, QIODevice::ReadWrite);
        // The head is 4 + 2 + 2 = 8 bytes and each rectangle four 32-bit numbers, 16 bytes, so the
        // screen number starts at byte 40. Writing there replaces four bytes in place and leaves
        // the length as it was. QDataStream's default big-endian order is the one saveGeometry()
        // uses.
        number.device()->seek(4 + 2 + 2 + 16 + 16);
        number << qint32(screenNumber);
        QSettings().setValue(QLatin1String(MainWindow::geometryKey), saved);
    }
    std::unique_ptr<MainWindow> again = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    // A point halfway along the top edge, 8 pixels down. For a window at 100,50 that is 520 wide
    // it is 359,58. Checking it alone allows a window that is partly off the screen, as long as
    // its top can be reached.
    const QPoint grip(again->geometry().center().x(), again->geometry().top() + 8);
    QVERIFY2(available().contains(grip), qPrintable(QStringLiteral("%1,%2").arg(grip.x()).arg(grip.y())));
    QVERIFY(again->width() <= available().width());
}

void TestMainWindow::enterPressesTheFocusedButton()
{
    auto* screen = new Screen(QStringLiteral("Beranda"));
    auto* layout = new QVBoxLayout(screen);
    auto* send = new Button(QStringLiteral("Kirim"));
    auto* tool = new QToolButton;
    tool->setAccessibleName(QStringLiteral("Salin"));
    auto* note = new QPlainTextEdit;
    layout->addWidget(send);
    layout->addWidget(tool);
    layout->addWidget(note);
    MainWindow window(screen, ShellPagesFactory());
    window.show();
    // Widgets only get the keyboard focus in an active window, so being exposed is not enough for
    // the tests that send keys.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{send, tool}) {
        // A new spy for each button, so Return and the keypad's Enter must add up to exactly 2
        // clicks on that button alone.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.size(), 2);
        // A disabled one does nothing.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 2);
    }
    // Tab moves on from a multi-line input instead of writing a tab into it.
    QVERIFY(note->tabChangesFocus());
}

void TestMainWindow::tabGoesRoundAnOpenDialogOnly()
{
    auto* screen = new Screen(QStringLiteral("Rincian"));
    auto* layout = new QVBoxLayout(screen);
    auto* approve = new Button(QStringLiteral("Approve"));
    layout->addWidget(approve);
    layout->addWidget(new QLineEdit);
    MainWindow window(screen, ShellPagesFactory());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    approve->setFocus();

    auto* dialog = new Dialog(approve, QStringLiteral("Reject Pengajuan"));
    auto* note = new QLineEdit;
    dialog->contentLayout()->addWidget(note);
    dialog->addButton(QStringLiteral("Batal"), QVariant());
    dialog->addButton(QStringLiteral("Reject"), true, true, true);
    // exec() returns a task instead of blocking, which lets the test press keys while the dialog
    // is open and collect the answer later with runSync().
    auto answer = dialog->exec();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Seven steps against the three controls added above give the focus room to come round,
        // forwards and then backwards.
        for (int step = 0; step < 7; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY2(dialog->isAncestorOf(QApplication::focusWidget()),
                     QApplication::focusWidget()->metaObject()->className());
        }
    }
    // Closed, it hands the focus back to the button that opened it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!runSync(std::move(answer)).isValid());
    QVERIFY(approve->hasFocus());
}

void TestMainWindow::keysReachThePageFromATextInput()
{
    MainWindow window(new Screen(QStringLiteral("Beranda")), ShellPagesFactory());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* form = new Screen(QStringLiteral("Pengajuan"));
    auto* layout = new QVBoxLayout(form);
    auto* page = new PullToRefreshPage;
    auto* amount = new QLineEdit;
    page->contentLayout()->addWidget(amount);
    layout->addWidget(page);
    auto pushed = window.navigation()->push(form);
    QSignalSpy refresh(page, &PullToRefreshPage::refreshRequested);
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_F5);
    QCOMPARE(refresh.size(), 1);
    // Ends the refresh by hand, since nothing here loads data in answer to the signal.
    page->setRefreshing(false);
    QTest::keyClick(amount, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(refresh.size(), 2);
    page->setRefreshing(false);

    // While a dialog is open the keys are the dialog's.
    auto* dialog = new Dialog(amount, QStringLiteral("Buang Perubahan?"));
    dialog->addButton(QStringLiteral("Buang"), true, true, true);
    auto answer = dialog->exec();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(refresh.size(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(runSync(std::move(answer)), QVariant(true));

    QTest::keyClick(amount, Qt::Key_Escape);
    // Leaving by Escape ends the pushed screen without a result, so its task gives an invalid
    // QVariant and only the first screen is left on the stack.
    QVERIFY(!runSync(std::move(pushed)).isValid());
    QCOMPARE(window.navigation()->depth(), 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
