#include "app/main_window.h"
#include "kit/screen.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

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

private:
    static std::unique_ptr<MainWindow> openWindow();
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void TestMainWindow::initTestCase()
{
    // The settings of this test alone, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Sarvento Test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_main_window"));
}

void TestMainWindow::init()
{
    QSettings().clear();
}

void TestMainWindow::cleanupTestCase()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    QFile::remove(settings.fileName());
}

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
    QCOMPARE(window->frameGeometry().topLeft(), MainWindow::firstPlace.topLeft());
}

void TestMainWindow::opensWhereItWasLeft()
{
    const QRect left(available().topLeft() + QPoint(60, 40), QSize(520, 380));
    {
        std::unique_ptr<MainWindow> window = openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(left);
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
        number.device()->seek(4 + 2 + 2 + 16 + 16);
        number << qint32(screenNumber);
        QSettings().setValue(QLatin1String(MainWindow::geometryKey), saved);
    }
    std::unique_ptr<MainWindow> again = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    const QPoint grip(again->geometry().center().x(), again->geometry().top() + 8);
    QVERIFY2(available().contains(grip), qPrintable(QStringLiteral("%1,%2").arg(grip.x()).arg(grip.y())));
    QVERIFY(again->width() <= available().width());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
