/*
 * Drives the trainer's class session screen: its QR code as drawn and renewed, the full-screen
 * presentation, and refreshes that fail. Two tests reach the screen through openToday, which signs
 * in to the test's own hub and looks for a session with a code; the data-driven one uses a
 * scripted server to send answers of its choice. The screen is given a clock that the tests
 * advance by hand, while its refresh timer runs in real time. Codes are read back from the picture
 * with QrDecoder, so a code that is drawn but unreadable fails.
 */
#include "academy/academy_service.h"
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "clock.h"
#include "hub_process.h"
#include "kit/button.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "manual_clock.h"
#include "scanner/qr_decoder.h"
#include "screen_harness.h"
#include "screens/academy/academy_trainer_session_screen.h"
#include "screens/academy/qr_code_view.h"
#include "screens/academy/qr_presentation_window.h"
#include "screens/academy/trainer_participant_card.h"
#include "screens/academy/trainer_qr_sheet.h"
#include "test_http_server.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace TrainerSessionRecords;

namespace {

// Exactly one code must be found in the picture. None or several give an empty string, which
// cannot match the non-empty value the callers compare it with.
QString decoded(const QrCodeView* view)
{
    const QStringList texts = QrDecoder::read(view->picture());
    return texts.size() == 1 ? texts.first() : QString();
}

// The count of participants present, as the summary shows it.
QString presentOnScreen(const AcademyTrainerSessionScreen* screen)
{
    // Depends on the screen having exactly three labels named metricValue, with the count present
    // as the second. With any other number the result is empty rather than a wrong figure.
    const QList<QLabel*> values = screen->findChildren<QLabel*>(QStringLiteral("metricValue"));
    return values.size() == 3 ? values[1]->text() : QString();
}

} // namespace

// The trainer's class session against the real hub: the attendance code as drawn, its renewal, check-ins showing
// up, the presentation on a monitor and quiet refreshes that fail.
class TestTrainerSessionScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void codeIsTheHubsAndRenews();
    void failedQuietRefreshKeepsTheCode();
    void fullScreenOnlyForAnEnabledCode_data();
    void fullScreenOnlyForAnEnabledCode();

private:
    bool signInAs(ScreenHarness::Role role);
    AcademyTrainerSessionScreen* openToday();

    // Renewed for each test and data row, so a queued fault or a check-in from one cannot reach
    // the next.
    std::unique_ptr<HubProcess> m_hub;
    std::unique_ptr<ScreenHarness> m_harness;
    // Screens get its address, so it has to outlive them. init does not set it back: the 91
    // seconds added by failedQuietRefreshKeepsTheCode carry over to whatever runs after it.
    ManualClock m_clock;
};

void TestTrainerSessionScreen::init()
{
    m_hub = std::make_unique<HubProcess>();
    QVERIFY(m_hub->start());
    m_harness = std::make_unique<ScreenHarness>();
    // Each hub has its own address, so the harness must be pointed at it before the first request.
    m_harness->pointAt(m_hub->baseUrl());
}

void TestTrainerSessionScreen::cleanup()
{
    // The harness goes first, so that the screens and their refresh timers are gone before the hub
    // they ask.
    m_harness.reset();
    m_hub.reset();
}

// runSync throws when the login is refused. The reason is logged and false returned, because
// QVERIFY leaves with a bare return and does not fit a function that has a result. A second call
// switches the account while a screen stays open.
bool TestTrainerSessionScreen::signInAs(ScreenHarness::Role role)
{
    const QString email = ScreenHarness::email(role);
    try {
        runSync(ApiService::login(email, m_hub->password(email)));
    } catch (const std::exception& error) {
        qWarning("sign-in failed: %s", error.what());
        return false;
    }
    return true;
}

// Gives null when the sign-in fails, when no session has a code, or when the first load brings no
// detail; callers must check it before using the screen.
AcademyTrainerSessionScreen* TestTrainerSessionScreen::openToday()
{
    if (!signInAs(ScreenHarness::Role::Trainer)) {
        return nullptr;
    }
    qint64 today = 0;
    // Each class taught is asked for its session, and a non-empty code marks one open for
    // check-in. If several have one, the last wins; 0 stands for none found.
    for (const AcademyRecords::TeachingCard& card : runSync(AcademyService::overview()).teaching) {
        if (!runSync(AcademyService::trainerSession(card.link.id)).qr.qrValue.isEmpty()) {
            today = card.link.id;
        }
    }
    if (today == 0) {
        qWarning("the trainer has no session open for check-in");
        return nullptr;
    }
    // A plain screen goes underneath, so that going back from the session screen has somewhere to
    // land.
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    auto* screen = m_harness->push(new AcademyTrainerSessionScreen(today, &m_clock));
    // The answer arrives through the event loop, so a spy attached after the push still sees the
    // first load settle. loadSettled also comes for a load that failed, hence the check of
    // detail() as well.
    QSignalSpy settled(screen, &AcademyTrainerSessionScreen::loadSettled);
    return settled.wait(15000) && screen->detail() ? screen : nullptr;
}

void TestTrainerSessionScreen::codeIsTheHubsAndRenews()
{
    AcademyTrainerSessionScreen* screen = openToday();
    QVERIFY(screen);
    QCOMPARE(screen->title(), QStringLiteral("Kelas Saya"));
    QVERIFY(screen->refreshTimer()->isActive());
    QCOMPARE(screen->refreshTimer()->interval(), 30000);
    QVERIFY(screen->qrButton());
    const QString first = screen->detail()->qr.qrValue;
    QVERIFY(!first.isEmpty());

    QTest::mouseClick(screen->qrButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->qrSheet());
    QrCodeView* code = screen->qrSheet()->code();
    const QImage picture = code->picture();
    // The picture is in device pixels: 270 a side at a ratio of 1, 540 at a ratio of 2.
    QCOMPARE(picture.size(), QSize(270, 270) * code->devicePixelRatioF());
    // The white margin of 10 around the modules, whose top left is the dark corner of a finder pattern.
    QCOMPARE(qGray(picture.pixel(9, 9)), 255);
    QCOMPARE(qGray(picture.pixel(10, 10)), 0);
    QCOMPARE(decoded(code), first);

    // A participant checks in with the code as drawn; the next refresh counts them.
    const QString presentBefore = presentOnScreen(screen);
    // The sign-in is shared by the whole program, so the trainee's replaces the trainer's. The
    // trainer has to be signed in again before the refresh is sped up, or the screen would ask for
    // the session as the trainee.
    QVERIFY(signInAs(ScreenHarness::Role::Trainee));
    const CheckInResult checkIn = runSync(AcademyService::checkIn(decoded(code)));
    QCOMPARE(checkIn.message, QStringLiteral("Absensi berhasil."));
    QVERIFY(signInAs(ScreenHarness::Role::Trainer));
    // Shortened from 30 seconds so that a refresh falls well within the 10 seconds allowed below.
    screen->refreshTimer()->setInterval(200);
    QTRY_COMPARE_WITH_TIMEOUT(presentOnScreen(screen), QString::number(presentBefore.toInt() + 1), 10000);
    QVERIFY(!screen->stateCard());

    // Full screen on the chosen monitor, with the same code and the count present; Escape leaves.
    QScreen* monitor = QGuiApplication::screens().last();
    screen->openPresentation(monitor);
    QrPresentationWindow* presentation = screen->presentation();
    QVERIFY(presentation);
    QVERIFY(QTest::qWaitForWindowExposed(presentation));
    QCOMPARE(presentation->screen(), monitor);
    QCOMPARE(decoded(presentation->code()), screen->detail()->qr.qrValue);
    QCOMPARE(presentation->presentCount()->text(), QrPresentationWindow::presentText(*screen->detail()));
    QVERIFY(presentation->presentCount()->text().startsWith(
        QStringLiteral("Hadir: %1 dari ").arg(presentOnScreen(screen))));
    QTest::keyClick(presentation, Qt::Key_Escape);
    QTRY_VERIFY(!screen->presentation());

    // The hub renews its code every 30 seconds; the next refresh after that draws the new one.
    QTRY_VERIFY_WITH_TIMEOUT(screen->detail()->qr.qrValue != first, 40000);
    // This is still the sheet opened at the start, so it must follow the refresh without being
    // reopened. Both sides are evaluated again on each try, so a further renewal during the wait
    // does no harm.
    QTRY_COMPARE(decoded(code), screen->detail()->qr.qrValue);

    // Closing the screen stops the refresh.
    QVERIFY(m_harness->window()->navigation()->back());
    QVERIFY(!screen->refreshTimer()->isActive());
}

void TestTrainerSessionScreen::failedQuietRefreshKeepsTheCode()
{
    AcademyTrainerSessionScreen* screen = openToday();
    QVERIFY(screen);
    QTest::mouseClick(screen->qrButton(), Qt::LeftButton);
    QTRY_VERIFY(screen->qrSheet());
    const QString value = screen->detail()->qr.qrValue;
    // The screen and the sheet each have a label of this name. isVisibleTo tells whether the label
    // would show if the screen did, which keeps the check independent of the window's own state.
    auto* stale = screen->findChild<QLabel*>(QStringLiteral("qrStaleNote"));
    QVERIFY(stale && !stale->isVisibleTo(screen));
    // Eight failures are more than the two loads forced below, so a further request in between
    // fails as well. Those left over are cleared before the recovery is tested.
    QVERIFY(
        m_hub
            ->admin({QStringLiteral("--inject-fault"), QStringLiteral("503"), QStringLiteral("--fault-path"),
                     QStringLiteral("/api/mobile/academy/trainer/"), QStringLiteral("--count"), QStringLiteral("8")})
            .startsWith(QLatin1String("fault queued")));
    QSignalSpy settled(screen, &AcademyTrainerSessionScreen::loadSettled);

    // Within the age the hub still takes: nothing shows.
    m_clock.advance(std::chrono::seconds(60));
    screen->loadDetail(true);
    QVERIFY(settled.wait(10000));
    // The second value tells whether the load succeeded: false here, true after the faults are
    // cleared. The first is true in both cases, like the argument given to loadDetail.
    QCOMPARE(settled.last(), (QVariantList{true, false}));
    QVERIFY(!screen->stateCard());
    QVERIFY(screen->errorText().isEmpty());
    QVERIFY(!stale->isVisibleTo(screen));
    QCOMPARE(decoded(screen->qrSheet()->code()), value);

    // Older than that: the code stays, and a discreet line says it may be refused.
    m_clock.advance(std::chrono::seconds(31));
    // The code is now 60 + 31 = 91 seconds old, so the limit being tested lies somewhere from 60
    // up to 91 seconds.
    screen->loadDetail(true);
    QVERIFY(settled.wait(10000));
    QVERIFY(!screen->stateCard());
    QVERIFY(stale->isVisibleTo(screen));
    // The time named is that of the last load that worked, not of the failed ones, which came one
    // minute and more later.
    QVERIFY(stale->text().startsWith(QStringLiteral("QR belum bisa diperbarui sejak 09:00.")));
    auto* sheetNote = screen->qrSheet()->findChild<QLabel*>(QStringLiteral("qrStaleNote"));
    QVERIFY(sheetNote && sheetNote->isVisibleTo(screen->qrSheet()));
    QCOMPARE(decoded(screen->qrSheet()->code()), value);

    // Once the hub answers again, the note goes.
    QVERIFY(m_hub->admin({QStringLiteral("--clear-faults")}).startsWith(QLatin1String("faults cleared")));
    screen->loadDetail(true);
    // The spy has been collecting since before the first failure: two failed loads and this one
    // make three.
    QTRY_VERIFY(settled.size() == 3);
    QCOMPARE(settled.last(), (QVariantList{true, true}));
    QVERIFY(!screen->findChild<QLabel*>(QStringLiteral("qrStaleNote"))->isVisibleTo(screen));
    QVERIFY(!sheetNote->isVisibleTo(screen->qrSheet()));
}

void TestTrainerSessionScreen::fullScreenOnlyForAnEnabledCode_data()
{
    QTest::addColumn<QByteArray>("enabled");
    QTest::addColumn<bool>("presents");
    QTest::newRow("enabled") << QByteArray("true") << true;
    QTest::newRow("not enabled") << QByteArray("false") << false;
    // A JSON string "true" is not the boolean true and must not switch the code on.
    QTest::newRow("enabled as text") << QByteArray("\"true\"") << false;
}

void TestTrainerSessionScreen::fullScreenOnlyForAnEnabledCode()
{
    QFETCH(QByteArray, enabled);
    QFETCH(bool, presents);
    // The hub gives a code only while it is enabled; a server that gives one anyway must not be shown.
    TestHttpServer server;
    m_harness->pointAt(server.baseUrl());
    // The token is stored directly, because the scripted server has no login to offer.
    m_harness->credentials().entries.insert(QStringLiteral("access_token"), QStringLiteral("token"));
    // The code, the open window and the rest are the same in each row, so qr_enabled alone decides
    // the outcome.
    const QByteArray reply = R"({"success":true,"data":{"session":{"training_title":"Basic","qr_enabled":)" + enabled +
                             R"(},"attendance_window":{"status":"open"},"qr_value":"SRVQR1:x","participants":[]}})";
    for (int i = 0; i < 3; ++i) {
        server.enqueue(ScriptedReply::json(200, reply));
    }
    m_harness->open(new Screen(QStringLiteral("Mulai")));
    auto* screen = m_harness->push(new AcademyTrainerSessionScreen(7, &m_clock));
    QSignalSpy settled(screen, &AcademyTrainerSessionScreen::loadSettled);
    QVERIFY(settled.wait(15000) && screen->detail());
    QCOMPARE(screen->qrButton() != nullptr, presents);
    // Qt matches shortcuts only in the active window, so F11 sent any earlier could go unnoticed.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    // The key is pressed even where the button is missing, as it is a second way in and has to
    // obey the same flag.
    QTest::keyClick(screen, Qt::Key_F11);
    QCOMPARE(screen->presentation() != nullptr, presents);
    if (presents) {
        screen->closePresentation();
    } else {
        // A refused F11 must say why instead of doing nothing.
        QCOMPARE(MessageBar::of(screen)->text(), TrainerSession::qrUnavailableMessage());
    }
}

QTEST_MAIN(TestTrainerSessionScreen)
#include "tst_trainer_session_screen.moc"
