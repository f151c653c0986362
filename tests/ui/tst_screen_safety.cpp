/*
 * Drives a real MainWindow, made anew for each test, through dialogs, message bars, send buttons
 * and navigation, and checks what is left after a screen closes or a request ends. Two coroutine
 * helpers play the parts of a slow hub answer and of a screen waiting for its dialog; they run up
 * to their first wait when called and resume later, while the test acts in between. Variables they
 * write to through pointers belong to the test and must outlive the wait. Style and locale are
 * shared by the whole process, the window is not.
 */
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/screen_guard.h"
#include "kit/send_action.h"
#include "kit/spinner.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "palette.h"
#include "screens/default_shell_pages.h"

#include <QCoro/QCoroTimer>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Resolves with the text after the delay, or throws it when told to.
QCoro::Task<QString> answerLater(QString text, bool fail, int delayMs)
{
    // The timer lives in the coroutine's frame and the text is taken by value, so both are still
    // there when the coroutine resumes, long after the caller's arguments are gone.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delayMs);
    co_await timer;
    if (fail) {
        // The exception is kept in the task and comes out where the task is awaited, not at the
        // call that made it.
        throw ApiException(text);
    }
    co_return text;
}

// Waits for the dialog as a screen would, and notes whether the screen's guard still held afterwards.
QCoro::Task<> awaitDialog(QPointer<Dialog> shown, Screen* owner, std::optional<QVariant>* result, bool* stillOpen)
{
    // The guard has to be made before the wait, while the owner surely exists. Afterwards only the
    // guard is asked, and the owner pointer is not used again.
    const ScreenGuard<Screen> guard(owner);
    // The dialog is touched once, to get the task. From then on only the task is awaited, so the
    // dialog may be deleted during the wait.
    auto closing = shown->exec();
    *result = co_await std::move(closing);
    *stillOpen = bool(guard);
}

// Bold text, a link and a local image in one string: if a label took it for rich text, the tags
// would vanish from view and the image would be looked up.
const QString hostileText = QStringLiteral(
    "<b>Akun</b> dikunci <a href=\"https://contoh.invalid\">di sini</a> <img src=\"file:///etc/hostname\">");

} // namespace

// What keeps screens safe: overlays over closing screens, hub text as plain text, one send at a time.
class TestScreenSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void escapeInADialogThatMustStayLeavesTheScreenUnder();
    void closingAScreenDismissesItsDialog();
    void hubTextIsPlainText();
    void sendActionRunsOnceAndReports_data();
    void sendActionRunsOnceAndReports();
    void sendActionAfterTheScreenClosedChangesNothing();
    void numbersReadTheSameInAnyRegion();

private:
    // Lives from init() to cleanup(), so no screen or overlay carries over to the next test or
    // data row.
    std::unique_ptr<MainWindow> m_window;
};

void TestScreenSafety::initTestCase()
{
    AppStyle::apply(*qApp);
}

void TestScreenSafety::init()
{
    // The plain screen is the bottom of the stack, which is why one push makes the depth 2 and
    // going back ends at 1.
    m_window = std::make_unique<MainWindow>(new Screen(QStringLiteral("Beranda")), DefaultShellPages::factory());
    m_window->show();
    // Key presses, clicks and visibility checks need a window that is really on show.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestScreenSafety::cleanup()
{
    m_window.reset();
    // Carries out deletions still pending from this test, so that none of them happens in the
    // middle of the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestScreenSafety::escapeInADialogThatMustStayLeavesTheScreenUnder()
{
    auto* screen = new Screen(QStringLiteral("Rincian"));
    // Keeping the returned task in a variable holds it for the length of the test; the depth is
    // checked right away, with no event loop turn between.
    auto pushed = m_window->navigation()->push(screen);
    QCOMPARE(m_window->navigation()->depth(), 2);

    auto* dialog = new Dialog(screen, QStringLiteral("Absensi Berhasil"));
    dialog->setDismissible(false);
    QPushButton* ok = dialog->addButton(QStringLiteral("OK"), true, true);
    std::optional<QVariant> answer;
    bool screenOpenWhenAnswered = false;
    auto waiting = awaitDialog(dialog, screen, &answer, &screenOpenWhenAnswered);

    // Three ways to leave are tried: Escape on the dialog's button, Escape on the window behind
    // it, and Alt+Left, the usual key for going back. The events are then processed, so a close
    // that was only queued would show too.
    QTest::keyClick(ok, Qt::Key_Escape);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTest::keyClick(ok, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::processEvents();
    // The dialog stays, and so does the screen under it.
    QCOMPARE(m_window->navigation()->depth(), 2);
    QVERIFY(screen->isOpen());
    QVERIFY(dialog->isOpen());
    QVERIFY(!answer);

    QTest::mouseClick(ok, Qt::LeftButton);
    // No event loop turn follows the click, so the waiting coroutine must have resumed during the
    // click itself.
    QVERIFY(answer && answer->toBool());
    QVERIFY(screenOpenWhenAnswered);
    // With no overlay left, Escape goes back.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QCOMPARE(m_window->navigation()->depth(), 1);
}

void TestScreenSafety::closingAScreenDismissesItsDialog()
{
    auto* screen = new Screen(QStringLiteral("Rincian"));
    auto pushed = m_window->navigation()->push(screen);
    auto* dialog = new Dialog(screen, QStringLiteral("Tolak Pengajuan"));
    dialog->setDismissible(false);
    dialog->addButton(QStringLiteral("Tolak"), true, true);
    QPointer<Dialog> watched(dialog);
    std::optional<QVariant> answer;
    // Starts as the opposite of what is expected, so that a false at the end proves the waiter
    // wrote it.
    bool screenOpenWhenAnswered = true;
    auto waiting = awaitDialog(dialog, screen, &answer, &screenOpenWhenAnswered);

    // The back button closes the screen; its dialog goes with it, and whoever waited resumes
    // with "dismissed" and a guard that says the screen is closed.
    QVERIFY(m_window->navigation()->back());
    QVERIFY(answer.has_value());
    // The two checks tell two cases apart: an empty optional means the waiter never resumed, while
    // an invalid QVariant inside it means it resumed without an answer.
    QVERIFY(!answer->isValid());
    QVERIFY(!screenOpenWhenAnswered);
    // The QPointer turns null only once the dialog is really deleted, so pending deletions are
    // carried out before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched);

    // A dialog deleted without being closed still resumes its waiter.
    auto* other = new Dialog(m_window->navigation()->top(), QStringLiteral("Info"));
    std::optional<QVariant> otherAnswer;
    bool unused = false;
    auto waitingOther = awaitDialog(other, m_window->navigation()->top(), &otherAnswer, &unused);
    // Deleted directly, with no close and no event loop. The screen below stays open here, so the
    // guard's result says nothing and isn't checked.
    delete other;
    QVERIFY(otherAnswer.has_value());
    QVERIFY(!otherAnswer->isValid());
}

void TestScreenSafety::hubTextIsPlainText()
{
    Screen* screen = m_window->navigation()->top();
    MessageBar* bar = MessageBar::of(screen);
    bar->showMessage(hostileText, MessageBar::Kind::Failure);
    auto* dialog = new Dialog(screen, hostileText, hostileText);
    dialog->open();
    StateCard* error = StateCard::error(hostileText, QStringLiteral("Coba Lagi"), screen);
    StateCard* empty = StateCard::empty(hostileText, screen);
    auto* label = new TextLabel(hostileText, AppStyle::Role::body, screen);
    auto* field = new FormField(QStringLiteral("Catatan"), nullptr, screen);
    field->setError(hostileText);
    // A label made anywhere without a format of its own is plain as well.
    auto* bare = new QLabel(hostileText, screen);
    // A child made after its parent is on show stays hidden until shown itself. Showing it also
    // lets the application style polish it before its format is read.
    bare->show();
    QCoreApplication::processEvents();

    QList<QLabel*> labels{bare, label};
    labels += bar->findChildren<QLabel*>();
    labels += dialog->findChildren<QLabel*>();
    labels += error->findChildren<QLabel*>();
    labels += empty->findChildren<QLabel*>();
    labels += field->findChildren<QLabel*>(QString(), Qt::FindChildrenRecursively);
    int withText = 0;
    for (QLabel* shown : labels) {
        // The searches also bring up labels with other texts, which are passed over. The count
        // below keeps the loop from succeeding by skipping them all.
        if (shown->text() != hostileText) {
            continue;
        }
        ++withText;
        // A QLabel's own default is AutoText, which turns to rich text when the string looks like
        // markup, so the format has to be plain explicitly.
        QVERIFY2(shown->textFormat() == Qt::PlainText, qPrintable(shown->objectName()));
        // Drawn as it is: the tags take room as characters, and nothing is loaded for the image.
        QVERIFY(shown->sizeHint().width() >= shown->fontMetrics().horizontalAdvance(QStringLiteral("<b>Akun</b>")));
    }
    // Two are the labels made directly above; the other six come from the searched widgets. One
    // that dropped or altered the text would lower the count.
    QCOMPARE(withText, 8);
    QCOMPARE(bar->text(), hostileText);
    QCOMPARE(bar->accessibleName(), hostileText);
}

void TestScreenSafety::sendActionRunsOnceAndReports_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<MessageBar::Kind>("kind");
    QTest::newRow("success") << false << MessageBar::Kind::Success;
    QTest::newRow("failure") << true << MessageBar::Kind::Failure;
}

void TestScreenSafety::sendActionRunsOnceAndReports()
{
    QFETCH(bool, fails);
    QFETCH(MessageBar::Kind, kind);
    Screen* screen = m_window->navigation()->top();
    auto* button = new Button(QStringLiteral("Approve"), Button::Variant::Primary, screen);
    button->show();
    auto* action = new SendAction(button, QStringLiteral("Memproses..."));
    int sends = 0;
    const QString text = fails ? QStringLiteral("Koneksi ke server terputus.") : QStringLiteral("Pengajuan disetujui.");
    // The action is the connection's context, so the connection ends with it. trigger() gets a
    // function that starts the request, not a running request, and that is how a refused trigger
    // can leave the counter alone. The 150 ms delay leaves time for the busy checks that follow.
    QObject::connect(button, &QPushButton::clicked, action, [&] {
        action->trigger([&sends, text, fails] {
            ++sends;
            return answerLater(text, fails, 150);
        });
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(action->isBusy());
    QVERIFY(button->isBusy());
    QVERIFY(!button->isEnabled());
    QVERIFY(button->text().contains(QStringLiteral("Memproses...")));
    QVERIFY(button->spinner()->isVisible());
    // A second press, and a second start from code, while busy: nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    // A disabled button already stops the click above, so this direct call is what proves that the
    // action itself refuses a second start.
    action->trigger([&sends] {
        ++sends;
        return answerLater(QString(), false, 0);
    });
    QTRY_VERIFY(!action->isBusy());
    QCOMPARE(sends, 1);
    QCOMPARE(button->text(), QStringLiteral("Approve"));
    QVERIFY(button->isEnabled());
    MessageBar* bar = MessageBar::of(screen);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->text(), text);
    QCOMPARE(bar->kind(), kind);
    // Reads the colour from the painted bar, near its top edge at mid width, so that a bar
    // reporting the right kind but drawn in the wrong colour fails.
    const QImage picture = bar->grab().toImage();
    const QColor expected = QColor::fromRgba(kind == MessageBar::Kind::Success ? Palette::current().greenStrong
                                                                               : Palette::current().redStrong);
    QCOMPARE(picture.pixelColor(picture.width() / 2, 3).rgb(), expected.rgb());
}

void TestScreenSafety::sendActionAfterTheScreenClosedChangesNothing()
{
    auto* screen = new Screen(QStringLiteral("Rincian"));
    auto pushed = m_window->navigation()->push(screen);
    auto* button = new Button(QStringLiteral("Kirim"), Button::Variant::Primary, screen);
    auto* action = new SendAction(button);
    MessageBar* bar = MessageBar::of(screen);
    // Hidden beforehand, so that being hidden at the end means the late answer did not bring it
    // up.
    bar->hide();
    action->trigger([] { return answerLater(QStringLiteral("Terkirim."), false, 150); });
    QVERIFY(m_window->navigation()->back());
    // The answer comes 150 ms after the trigger, by which time the screen is closed; waiting 300
    // ms makes sure it has come before the check.
    QTest::qWait(300);
    QVERIFY(bar->isHidden());
}

void TestScreenSafety::numbersReadTheSameInAnyRegion()
{
    // A computer set to a region that writes 1.234,5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    AppStyle::apply(*qApp);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
    // Fewer than four whole digits need no group separator, so this one checks the decimal point
    // and the padding to two places alone.
    QCOMPARE(QLocale().toString(87.5, 'f', 2), QStringLiteral("87.50"));
}

QTEST_MAIN(TestScreenSafety)
#include "tst_screen_safety.moc"
