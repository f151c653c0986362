/*
 * Shows messages in a bar laid over a plain window and checks which text stays, how long it stays,
 * and that it outlives the screen it was raised from. Each test builds its own window as a local,
 * which owns the bar and, in the last test, the navigation stack. Nothing is shared, so the tests
 * can run in any order.
 */
#include "app/navigation_stack.h"
#include "kit/message_bar.h"
#include "kit/screen.h"

#include <QLabel>
#include <QTest>

class TestMessageBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newestReplacesTheShowingOne();
    void hidesAfterItsTime();
    void staysWhenTheScreenCloses();
};

void TestMessageBar::newestReplacesTheShowingOne()
{
    QWidget window;
    window.resize(900, 600);
    auto* bar = new MessageBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bar->showMessage(QStringLiteral("Gagal menyimpan."), MessageBar::Kind::Failure);
    bar->showMessage(QStringLiteral("Pengajuan disetujui."), MessageBar::Kind::Success);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("Pengajuan disetujui."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Success);
    QCOMPARE(window.findChildren<MessageBar*>().size(), 1);
    // At the bottom of the window, inside it.
    QVERIFY(bar->geometry().bottom() < window.height());
    QVERIFY(bar->geometry().top() > window.height() / 2);

    window.resize(500, 400);
    // Polled, because the bar may follow the new window size only after further events.
    QTRY_VERIFY(bar->geometry().right() < 500 && bar->geometry().bottom() < 400);
}

void TestMessageBar::hidesAfterItsTime()
{
    QWidget window;
    window.resize(600, 400);
    auto* bar = new MessageBar(&window);
    // 600 ms outlasts one wait of 350 ms but not two: at 700 ms the bar is still visible only if
    // the second message restarted the time.
    bar->setDuration(std::chrono::milliseconds(600));
    window.show();
    bar->showMessage(QStringLiteral("Satu"));
    QTest::qWait(350);
    // A new message starts the time again.
    bar->showMessage(QStringLiteral("Dua"), MessageBar::Kind::Warning);
    QTest::qWait(350);
    QVERIFY(bar->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 3000);
}

void TestMessageBar::staysWhenTheScreenCloses()
{
    QWidget window;
    window.resize(800, 600);
    auto* stack = new NavigationStack(&window);
    stack->resize(800, 600);
    new MessageBar(&window);
    stack->replaceAll(new Screen(QStringLiteral("Beranda")));
    auto* detail = new Screen(QStringLiteral("Detail"));
    auto result = stack->push(detail);
    window.show();

    MessageBar::of(detail)->showMessage(QStringLiteral("Pengajuan ditolak."), MessageBar::Kind::Failure);
    stack->back();
    // Runs pending deleteLater calls, so a bar tied to the closed screen would be gone before the
    // checks. From here on the bar is looked up from the stack, not from detail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageBar* bar = MessageBar::of(stack);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("Pengajuan ditolak."));
    QVERIFY(!MessageBar::of(nullptr));
}

QTEST_MAIN(TestMessageBar)
#include "tst_message_bar.moc"
