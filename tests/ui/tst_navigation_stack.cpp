/*
 * Exercises the navigation stack in a bare window, with no server behind it. Pushing a screen
 * gives a task that ends with that screen's result, and the tests leave screens by finishing,
 * going back, replacing and deleting them, then await the task and look at the depth, the top, the
 * title bar and the focus. Closing and destroying are separate steps: a closed screen stays in
 * memory until its deferred delete is delivered, so a test that needs the destructor to have run
 * calls flushDeletes.
 */
#include "api_test_support.h"
#include "app/navigation_stack.h"
#include "kit/screen.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A screen that loads something slow and shows it, if it is still open by then.
class LoadingScreen : public Screen
{
public:
    LoadingScreen()
        : Screen(QStringLiteral("Memuat"))
        , label(new QLabel(this))
    {}

    // A static function with a guarded pointer, because the screen can be gone when the wait ends
    // and a member function would then resume on a dead object. The flag is written through a
    // plain pointer, so it must outlive the task.
    static QCoro::Task<> load(QPointer<LoadingScreen> self, bool* shown)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        // Both checks are needed: the pointer is null once the screen is destroyed, while isOpen
        // catches a screen that is closed but still waiting for its deferred delete.
        if (!self || !self->isOpen()) {
            co_return;
        }
        self->label->setText(QStringLiteral("Selesai"));
        *shown = true;
    }

    QLabel* label;
};

// A screen that stops what it runs when it closes, as the class session and the quiz do; it notes
// what reaches it. Without `closesInItsDestructor` it forgets to close in its own destructor.
class StoppingScreen : public Screen
{
public:
    // The log is borrowed and written to from the destructor, so it must outlive the screen.
    StoppingScreen(QStringList* log, bool closesInItsDestructor)
        : Screen(QStringLiteral("Sesi Kelas"))
        , m_log(log)
        , m_closesInItsDestructor(closesInItsDestructor)
    {}
    ~StoppingScreen() override
    {
        // Finishing here still reaches the closing() below, as the object is whole. Left to the
        // base destructor, a virtual call would no longer reach this class. After an earlier
        // finish this one has no effect, so "stopped" is noted once.
        if (m_closesInItsDestructor) {
            finish();
        }
        m_log->append(QStringLiteral("destroyed"));
    }

protected:
    void closing() override { m_log->append(QStringLiteral("stopped")); }

private:
    QStringList* m_log;
    bool m_closesInItsDestructor;
};

// Delivers pending deleteLater calls at once. Otherwise they wait for an event loop to take them,
// and a check on destruction could come too early.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestNavigationStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pushedScreenHandsBackItsResult();
    void plainBackHandsBackNothing_data();
    void plainBackHandsBackNothing();
    void firstScreenStays();
    void replaceTopClosesOnlyTheTop();
    void replaceAllClosesEverything();
    void titleBarFollowsTheTop();
    void innerStepTakesTheBackFirst();
    void resultAfterCloseIsDropped();
    void focusReturnsWhereTheUserWas();
    void screenDeletedWhileOpenStopsWhileWhole_data();
    void screenDeletedWhileOpenStopsWhileWhole();

private:
    // Owns the stack and, through it, the screens; m_stack is a plain pointer into it and is valid
    // between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    NavigationStack* m_stack = nullptr;
};

// Leaves one screen, "Beranda", on the stack, so a depth of 2 in the tests means one pushed
// screen. The stack has no layout around it and is sized by hand.
void TestNavigationStack::init()
{
    m_window = std::make_unique<QWidget>();
    m_stack = new NavigationStack(m_window.get());
    m_window->resize(800, 600);
    m_stack->resize(800, 600);
    m_stack->replaceAll(new Screen(QStringLiteral("Beranda")));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestNavigationStack::cleanup()
{
    m_window.reset();
}

void TestNavigationStack::pushedScreenHandsBackItsResult()
{
    auto* form = new Screen(QStringLiteral("Pengajuan PIT"));
    // Set before the finish, to see later that the screen was really destroyed and not just taken
    // off the stack.
    QPointer<Screen> watch(form);
    auto result = m_stack->push(form);
    QCOMPARE(m_stack->depth(), 2);
    QCOMPARE(m_stack->top(), form);

    form->finish(true);
    QCOMPARE(runSync(std::move(result)), QVariant(true));
    QCOMPARE(m_stack->depth(), 1);
    // The form may still be asked here, since its memory goes with the deferred delete that the
    // next line delivers.
    QVERIFY(!form->isOpen());
    flushDeletes();
    QVERIFY(watch.isNull());

    // A second finish changes nothing.
    auto* scanner = new Screen(QStringLiteral("Scan"));
    auto scanned = m_stack->push(scanner);
    // The first result wins: the map is handed back and the false after it is dropped.
    scanner->finish(QVariantMap{{"message", "Absensi berhasil."}});
    scanner->finish(false);
    QCOMPARE(runSync(std::move(scanned)).toMap().value("message").toString(), QStringLiteral("Absensi berhasil."));
}

void TestNavigationStack::plainBackHandsBackNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("back button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Alt+Left") << "alt-left";
}

// Each way back must end the task with an invalid QVariant. That is how an opener tells a plain
// back from a screen that finished with false, which is a valid value.
void TestNavigationStack::plainBackHandsBackNothing()
{
    QFETCH(QString, how);
    auto* detail = new Screen(QStringLiteral("Detail"));
    auto result = m_stack->push(detail);
    if (how == QLatin1String("button")) {
        auto* button = m_window->findChild<QToolButton*>(QStringLiteral("navigationBackButton"));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        // The key goes to the pushed screen and not to the stack, so the stack must pick it up
        // from there.
        QTest::keyClick(detail, Qt::Key_Escape);
    } else {
        QTest::keyClick(detail, Qt::Key_Left, Qt::AltModifier);
    }
    const QVariant value = runSync(std::move(result));
    QVERIFY(!value.isValid());
    QCOMPARE(m_stack->depth(), 1);
}

// With a single screen left, back() answers false and Escape does nothing, so the stack is never
// emptied by going back.
void TestNavigationStack::firstScreenStays()
{
    QVERIFY(!m_stack->back());
    QTest::keyClick(m_stack->top(), Qt::Key_Escape);
    QCOMPARE(m_stack->depth(), 1);
    QVERIFY(m_stack->top()->isOpen());
}

// The depth stays at 2 as one screen takes the other's place, and the opener of the replaced one
// gets an empty result instead of waiting for ever.
void TestNavigationStack::replaceTopClosesOnlyTheTop()
{
    auto* first = new Screen(QStringLiteral("Satu"));
    auto firstResult = m_stack->push(first);
    auto* second = new Screen(QStringLiteral("Dua"));
    m_stack->replaceTop(second);
    QVERIFY(!runSync(std::move(firstResult)).isValid());
    QCOMPARE(m_stack->depth(), 2);
    QCOMPARE(m_stack->top(), second);
    QVERIFY(m_stack->back());
    QCOMPARE(m_stack->top()->title(), QStringLiteral("Beranda"));
}

// Three screens become one. Both waiting openers are released with an empty result, and the new
// screen counts as the first, so there is no way back from it.
void TestNavigationStack::replaceAllClosesEverything()
{
    auto a = m_stack->push(new Screen(QStringLiteral("A")));
    auto b = m_stack->push(new Screen(QStringLiteral("B")));
    auto* signIn = new Screen(QStringLiteral("Masuk"));
    m_stack->replaceAll(signIn);
    QVERIFY(!runSync(std::move(a)).isValid());
    QVERIFY(!runSync(std::move(b)).isValid());
    QCOMPARE(m_stack->depth(), 1);
    QCOMPARE(m_stack->top(), signIn);
    QVERIFY(!m_stack->back());
}

void TestNavigationStack::titleBarFollowsTheTop()
{
    auto* bar = m_window->findChild<QWidget*>(QStringLiteral("navigationTitleBar"));
    auto* title = m_window->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    QVERIFY(bar && title);
    QVERIFY(!bar->isVisible());
    auto* detail = new Screen(QStringLiteral("Detail Pengajuan"));
    auto result = m_stack->push(detail);
    QVERIFY(bar->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Detail Pengajuan"));
    // The back control is named for what it does and big enough to hit.
    auto* back = bar->findChild<QToolButton*>(QStringLiteral("navigationBackButton"));
    QCOMPARE(back->accessibleName(), QStringLiteral("Kembali"));
    QVERIFY(back->width() >= 32 && back->height() >= 32);
    // Renaming a screen that is already on top must reach the bar too, not just the title it had
    // when pushed.
    detail->setTitle(QStringLiteral("PIT #12"));
    QCOMPARE(title->text(), QStringLiteral("PIT #12"));
    m_stack->back();
    runSync(std::move(result));
    QVERIFY(!bar->isVisible());
}

// Follows one step through its life: offered, used, covered by a pushed screen, taken over by
// another owner, and ended with its owner.
void TestNavigationStack::innerStepTakesTheBackFirst()
{
    // The first screen holds another (a shell and its tab page); the held one offers a step.
    auto* shell = new Screen(QStringLiteral("Beranda"));
    auto* page = new Screen(QStringLiteral("Aktivitas"), shell);
    (new QVBoxLayout(shell))->addWidget(page);
    m_stack->replaceAll(shell);
    auto* bar = m_window->findChild<QWidget*>(QStringLiteral("navigationTitleBar"));
    auto* title = m_window->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    auto* back = bar->findChild<QToolButton*>(QStringLiteral("navigationBackButton"));
    QVERIFY(!bar->isVisible());
    int steps = 0;
    // The step lasts as long as this object at most; deleting it later is one of the ways the step
    // ends.
    auto* owner = new QObject(page);
    page->offerInnerStep(owner, {QStringLiteral("Detail Pengajuan"), [&steps] { ++steps; }});
    QVERIFY(bar->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Detail Pengajuan"));
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // One click and one Escape make two calls. The step stays on offer after being used, since its
    // function does not withdraw it, and the shell does not move.
    QCOMPARE(steps, 2);
    QCOMPARE(m_stack->top(), shell);

    // Over a pushed screen, the step of the one below waits; back leaves the pushed one.
    auto pushed = m_stack->push(new Screen(QStringLiteral("Riwayat")));
    QCOMPARE(title->text(), QStringLiteral("Riwayat"));
    QTest::mouseClick(back, Qt::LeftButton);
    runSync(std::move(pushed));
    QCOMPARE(steps, 2);
    QCOMPARE(title->text(), QStringLiteral("Detail Pengajuan"));

    // Another owner takes the step over; what else the first owner tells the page still arrives.
    int renamed = 0;
    // A connection of the test's own between the same two objects. A blanket disconnect of
    // everything from owner to page during the takeover would cut it as well and leave the count
    // at 0.
    connect(owner, &QObject::objectNameChanged, page, [&renamed] { ++renamed; });
    auto* other = new QObject(page);
    page->offerInnerStep(other, {QStringLiteral("Detail Meeting"), [] {}});
    QCOMPARE(title->text(), QStringLiteral("Detail Meeting"));
    owner->setObjectName(QStringLiteral("daftar"));
    QCOMPARE(renamed, 1);
    // The step ends with its new owner and the earlier owner's step does not come back, so the bar
    // hides.
    delete other;
    QVERIFY(!bar->isVisible());

    // Withdrawn, or gone with its owner: the first screen shows no title bar again.
    page->withdrawInnerStep(owner);
    QVERIFY(!bar->isVisible());
    page->offerInnerStep(owner, {QStringLiteral("Detail"), [] {}});
    QVERIFY(bar->isVisible());
    delete owner;
    QVERIFY(!bar->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(m_stack->top(), shell);
}

void TestNavigationStack::resultAfterCloseIsDropped()
{
    bool shown = false;
    auto* screen = new LoadingScreen;
    auto pushed = m_stack->push(screen);
    // The load runs up to its wait and returns here, so the back below closes the screen while the
    // load is still pending.
    auto loading = LoadingScreen::load(screen, &shown);
    m_stack->back();
    runSync(std::move(pushed));
    // Awaited before the flag is read, as until then a false would only mean that the load had not
    // finished.
    runSync(std::move(loading));
    QVERIFY(!shown);

    // The same load finishes when the screen stays open.
    auto* open = new LoadingScreen;
    auto stays = m_stack->push(open);
    runSync(LoadingScreen::load(open, &shown));
    QVERIFY(shown);
    QCOMPARE(open->label->text(), QStringLiteral("Selesai"));
    m_stack->back();
    runSync(std::move(stays));
}

void TestNavigationStack::focusReturnsWhereTheUserWas()
{
    auto* list = new Screen(QStringLiteral("Aktivitas"));
    auto* layout = new QVBoxLayout(list);
    auto* first = new QPushButton(QStringLiteral("PIT #1"));
    auto* third = new QPushButton(QStringLiteral("PIT #3"));
    layout->addWidget(first);
    layout->addWidget(new QPushButton(QStringLiteral("PIT #2")));
    layout->addWidget(third);
    auto listed = m_stack->push(list);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    third->setFocus();

    auto detail = m_stack->push(new Screen(QStringLiteral("Detail")));
    // The pushed screen must take the focus; if it stayed on the third button, finding it there
    // afterwards would show nothing.
    QVERIFY(!third->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    runSync(std::move(detail));
    QVERIFY(third->hasFocus());

    // Two deep and back, and past a screen that replaced the top.
    auto again = m_stack->push(new Screen(QStringLiteral("Detail")));
    // The list remembers its focus while two screens in turn cover it: the replacement must not
    // store its own focus in place of the third button.
    m_stack->replaceTop(new Screen(QStringLiteral("Riwayat")));
    QVERIFY(m_stack->back());
    runSync(std::move(again));
    QVERIFY(third->hasFocus());
    m_stack->back();
    runSync(std::move(listed));
}

// Finished first, the screen notes "stopped" at once and "destroyed" with the deferred delete.
// Deleted while open, its own destructor closes it and gives the same order.
void TestNavigationStack::screenDeletedWhileOpenStopsWhileWhole_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("closesInItsDestructor");
    QTest::addColumn<QStringList>("log");
    const QStringList stoppedFirst{QStringLiteral("stopped"), QStringLiteral("destroyed")};
    QTest::newRow("finished, then deleted") << false << true << stoppedFirst;
    QTest::newRow("deleted while open") << true << true << stoppedFirst;
    // The base's destructor reaches only the base: nothing runs on what is left of the screen.
    QTest::newRow("deleted, forgetting to close") << true << false << QStringList{QStringLiteral("destroyed")};
}

void TestNavigationStack::screenDeletedWhileOpenStopsWhileWhole()
{
    QFETCH(bool, deleted);
    QFETCH(bool, closesInItsDestructor);
    QFETCH(QStringList, log);
    QStringList happened;
    auto* screen = new StoppingScreen(&happened, closesInItsDestructor);
    auto pushed = m_stack->push(screen);
    // Made before either branch, as the screen must still exist to be connected to, and the signal
    // may come from within its destructor.
    QSignalSpy finished(screen, &Screen::finished);
    if (deleted) {
        // The stack still lists the screen at this point and must drop it by itself, which the
        // depth below confirms.
        delete screen;
    } else {
        screen->finish();
    }
    // The opener learns of it either way, once.
    QCOMPARE(runSync(std::move(pushed)), QVariant());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_stack->depth(), 1);
    // Needed for the row that finishes the screen: "destroyed" is not in the log until the
    // deferred delete has been delivered.
    flushDeletes();
    QCOMPARE(happened, log);
}

QTEST_MAIN(TestNavigationStack)
#include "tst_navigation_stack.moc"
