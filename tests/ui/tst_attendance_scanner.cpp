/*
 * Feeds pictures of QR codes to the attendance scanner screens and follows each code through to
 * the dialog or the error text, with a hub process started for the run giving the answers. A
 * picture enters as a video frame, a file, clipboard data or a screen capture; the checkInSent
 * signal shows what left the scanner, and the finished signal carries the result back. The harness
 * is rebuilt for every test row, while the hub and its attendance records stay. Later tests
 * therefore rely on the check-in made by an earlier one. The last tests cover how the program's
 * window steps aside for a grab and returns.
 */
#include "academy/academy_service.h"
#include "api_service.h"
#include "api_test_support.h"
#include "async_task.h"
#include "kit/key_value_line.h"
#include "qr_pictures.h"
#include "scanner/camera_feed.h"
#include "scanner/portal_screenshot.h"
#include "scanner/qr_frame_reader.h"
#include "scanner/screen_grab.h"
#include "screen_harness.h"
#include "screens/scanner/academy_attendance_scanner_screen.h"
#include "screens/scanner/camera_view.h"
#include "screens/scanner/check_in_result_dialog.h"
#include "screens/scanner/meeting_attendance_scanner_screen.h"
#include "screens/scanner/window_aside.h"
#include "screenshot_portal_stand_in.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QLabel>
#include <QMediaDevices>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QVideoSink>

using Role = ScreenHarness::Role;

namespace {

// Worked out once at program start, so a run that passes midnight keeps one date. The hub's clock,
// the meeting looked up, and the times in the forged and expired codes all come from this value
// and have to agree.
const QDateTime hubNow = QDateTime(QDate::currentDate(), QTime(10, 0));

// For "meeting" this gives SRVQR1:meeting:1:, then the hub's time in seconds since the epoch, then
// a fixed text as the last field. The time matches the hub's clock.
QString forgedValue(const QString& kind)
{
    return QStringLiteral("SRVQR1:%1:1:%2:bukan-tanda-tangan").arg(kind).arg(hubNow.toSecsSinceEpoch());
}

// Shows the picture to the scanner as a camera would, a new frame of it 30 times a second.
void feedFrame(AttendanceScannerScreen* scanner, const QImage& picture)
{
    scanner->videoSink()->setVideoFrame(QrPictures::frame(picture));
}

// Feeds frames until a check-in leaves or the time is up.
bool feedUntilSent(AttendanceScannerScreen* scanner, const QImage& picture, QSignalSpy& sent, int timeoutMs = 5000)
{
    // Returns true without feeding a frame if the spy already holds an entry, so a spy used before
    // has to be cleared first. With the default 5000 ms and 33 ms between frames, about 150 frames
    // go in at most.
    QElapsedTimer clock;
    clock.start();
    while (sent.isEmpty() && clock.elapsed() < timeoutMs) {
        feedFrame(scanner, picture);
        // Runs the event loop as well as setting the pace: results handed to the UI thread through
        // the loop could not arrive if this merely slept.
        QTest::qWait(33);
    }
    return !sent.isEmpty();
}

// Polls for up to ten seconds, because the dialog appears only after the hub has answered. Returns
// null when time runs out, so callers check before use. The search goes through all descendants of
// the window and leaves the dialog open, so a second call finds the same one.
CheckInResultDialog* waitForDialog(QWidget* window)
{
    CheckInResultDialog* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<CheckInResultDialog*>()) != nullptr; }, 10000)) {
        return nullptr;
    }
    return dialog;
}

QString titleOf(const CheckInResultDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text();
}

// Matches the whole label exactly, at any depth below the parent, and returns the first hit or
// null. A changed button text therefore shows up here as null.
QPushButton* buttonOf(const QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Counts how often a window was hidden.
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    int hides = 0;

protected:
    // Compares the watched object so that only the window's own hide counts. Returning false lets
    // the event go on to the window, which behaves as if nobody were counting.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide) {
            ++hides;
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Sets the flag once leave() has finished, so a test can wait for that in its event loop. The
// coroutine keeps bare pointers: both the aside and the flag have to outlive it.
QCoro::Task<> leaveThenTell(WindowAside* aside, bool* left)
{
    auto leaving = aside->leave();
    co_await std::move(leaving);
    *left = true;
}

// Waits for a refusal, not merely for the end of processing: both an idle scanner and an error
// text are needed. After a successful check-in there is no error text, and this would run out its
// ten seconds and return false.
bool waitUntilSettled(AttendanceScannerScreen* scanner)
{
    return QTest::qWaitFor([&] { return !scanner->isProcessing() && !scanner->errorText().isEmpty(); }, 10000);
}

} // namespace

// The attendance scanners against the real hub, with codes drawn by libqrencode: as camera frames, files,
// the clipboard and screen captures.
class TestAttendanceScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase() once, and init() and cleanup() around every test row, not just
    // around every test function.
    void initTestCase();
    void init();
    void cleanup();

    void withoutCameraTheViewSaysSoAndNothingIsSent();
    // QtTest runs the slots in the order declared here, and this one has to come before the others
    // that use the meeting's code: it makes the first check-in, and they expect "Sudah Absen" from
    // the same hub.
    void meetingCheckInThroughCameraFrames();
    void secondCheckIn_data();
    void secondCheckIn();
    void academyCheckInThroughCameraFrames();
    void refusedCodeKeepsScanning_data();
    void refusedCodeKeepsScanning();
    void blankCodesAreIgnored();
    void framesWhileOneIsReadAreDropped();
    void firstCodeOfAFrameIsSent_data();
    void firstCodeOfAFrameIsSent();
    void pictureWithoutCodeSendsNothing_data();
    void pictureWithoutCodeSendsNothing();
    void portalScreenshotIsRead();
    void portalCancelOrAbsenceSendsNothing();
    void grabbedScreenIsRead();
    void grabSeesUnderTheProgramsWindow();
    void windowComesBackAsItWas();

private:
    MeetingAttendanceScannerScreen* openMeetingScanner();
    // Opens the dialog's check-in result, closes it with "Selesai" and hands back what the scanner closed with.
    std::optional<CheckInResult> finishDialog(AttendanceScannerScreen* scanner, QString* title);
    qint64 todaysMeeting();

    std::unique_ptr<ScreenHarness> m_harness;
    // Fetched by the first init() and reused by later rows; it stays valid because the hub's clock
    // is fixed.
    QString m_meetingCode;
    // One directory for the whole run, deleted with the test object. Rows that use the same file
    // name overwrite each other's picture.
    QTemporaryDir m_files;
};

void TestAttendanceScanner::initTestCase()
{
    // A failure here makes QtTest skip every test, as none can do without the hub. The fixed time
    // keeps codes from ageing while the tests run.
    QVERIFY(ScreenHarness::startHub({QStringLiteral("--fixed-time"), hubNow.toString(Qt::ISODate)}));
}

void TestAttendanceScanner::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    // Signing in comes before the meeting code, since todaysMeeting() asks the API for the list of
    // meetings.
    QVERIFY(m_harness->signIn(Role::Staff));
    if (m_meetingCode.isEmpty()) {
        // The admin command prints the code; trimming takes off the line end, which would
        // otherwise be drawn into the picture and break the comparisons with the code sent.
        m_meetingCode =
            ScreenHarness::hub().admin({QStringLiteral("--meeting-qr"), QString::number(todaysMeeting())}).trimmed();
    }
    QVERIFY(!m_meetingCode.isEmpty());
}

void TestAttendanceScanner::cleanup()
{
    m_harness.reset();
}

qint64 TestAttendanceScanner::todaysMeeting()
{
    // Takes the first meeting whose date text equals the hub's date in ISO form, such as
    // 2030-01-31. Without a match the result is 0, which init() passes on to the admin command as
    // it is.
    for (const QJsonValue item : runSync(ApiService::academyTrainings()).value(u"meetings").toArray()) {
        if (item.toObject().value(u"date").toString() == hubNow.date().toString(Qt::ISODate)) {
            return item.toObject().value(u"id").toInteger();
        }
    }
    return 0;
}

MeetingAttendanceScannerScreen* TestAttendanceScanner::openMeetingScanner()
{
    return m_harness->push(new MeetingAttendanceScannerScreen);
}

std::optional<CheckInResult> TestAttendanceScanner::finishDialog(AttendanceScannerScreen* scanner, QString* title)
{
    // The spy is set up before the click, so a close that happens during the click is recorded
    // too.
    QSignalSpy closed(scanner, &Screen::finished);
    CheckInResultDialog* dialog = waitForDialog(m_harness->window());
    if (!dialog) {
        return std::nullopt;
    }
    *title = titleOf(dialog);
    QTest::mouseClick(buttonOf(dialog, QStringLiteral("Selesai")), Qt::LeftButton);
    // wait() counts only signals that arrive while it runs. If the screen closed during the click,
    // wait() runs out its five seconds and returns false, and the second condition still accepts
    // the recorded close.
    if (!closed.wait(5000) && closed.isEmpty()) {
        return std::nullopt;
    }
    return AttendanceScannerScreen::resultOf(closed.first().first());
}

void TestAttendanceScanner::withoutCameraTheViewSaysSoAndNothingIsSent()
{
    if (!QMediaDevices::videoInputs().isEmpty()) {
        QSKIP("this machine has a camera");
    }
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QVERIFY(!scanner->camera()->isUsable());
    QVERIFY(scanner->cameraView()->showsCameraMessage());
    QCOMPARE(scanner->cameraView()->findChild<QLabel*>(QStringLiteral("cameraMessage"))->text(),
             QStringLiteral("Kamera tidak dapat digunakan. Pastikan izin kamera sudah diberikan."));
    QVERIFY(scanner->titleActions().isEmpty()); // no torch without a camera
    // Gives the event loop time, so that a check-in sent by mistake would show up in the count.
    QTest::qWait(300);
    QCOMPARE(sent.count(), 0);
    QVERIFY(!scanner->isProcessing());
}

void TestAttendanceScanner::meetingCheckInThroughCameraFrames()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QVERIFY(feedUntilSent(scanner, (QrPictures::scene(QStringList{m_meetingCode})), sent));
    QCOMPARE(sent.first().first().toString(), m_meetingCode);
    // While the hub's answer is pending the reader is paused, so the same code, still in front of
    // the camera, is not sent again. The count of 1 at the end confirms it.
    QVERIFY(scanner->isProcessing());
    QVERIFY(scanner->frameReader()->isPaused());

    CheckInResultDialog* dialog = waitForDialog(m_harness->window());
    QVERIFY(dialog);
    QVERIFY(!dialog->isDismissible());
    QStringList keys;
    // findChildren() returns the lines in the order they were added to their parent, so the
    // comparison checks the order of the rows as well as their names.
    for (const KeyValueLine* line : dialog->findChildren<KeyValueLine*>()) {
        keys.append(line->key());
    }
    QCOMPARE(keys, (QStringList{u"Meeting"_qs, u"Tanggal"_qs, u"Waktu"_qs, u"Ruangan"_qs, u"Check-in"_qs}));
    QString title;
    const std::optional<CheckInResult> result = finishDialog(scanner, &title);
    QVERIFY(result);
    QCOMPARE(title, QStringLiteral("Absensi Meeting Berhasil"));
    QVERIFY(!result->alreadyCheckedIn);
    QCOMPARE(sent.count(), 1);
}

void TestAttendanceScanner::secondCheckIn_data()
{
    // Each row names a way for the same picture to get in. The test's last branch takes every name
    // it does not compare, which here is "drop".
    QTest::addColumn<QString>("source");
    QTest::newRow("camera frame") << u"frame"_qs;
    QTest::newRow("picture file") << u"file"_qs;
    QTest::newRow("clipboard, Ctrl+V") << u"clipboard"_qs;
    QTest::newRow("dropped file") << u"drop"_qs;
}

void TestAttendanceScanner::secondCheckIn()
{
    QFETCH(QString, source);
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    const QImage picture = QrPictures::scene(QStringList{m_meetingCode});
    const QString file = m_files.filePath(QStringLiteral("kode.png"));
    QVERIFY(picture.save(file));
    if (source == u"frame") {
        QVERIFY(feedUntilSent(scanner, picture, sent));
    } else if (source == u"file") {
        scanner->readFile(file);
    } else if (source == u"clipboard") {
        QGuiApplication::clipboard()->setImage(picture);
        // The key press goes to the window and not to a particular field. Qt triggers a window's
        // shortcuts only while that window is active, hence the wait before pressing.
        m_harness->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
        QTest::keyClick(m_harness->window(), Qt::Key_V, Qt::ControlModifier);
    } else {
        // Stands for a drop from the mime data onwards; no drag event is sent. The data ends with
        // this block, so readPasted() has to take what it needs from it before returning.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        scanner->readPasted(&data);
    }
    QString title;
    const std::optional<CheckInResult> result = finishDialog(scanner, &title);
    QVERIFY(result);
    QCOMPARE(title, QStringLiteral("Sudah Absen"));
    QVERIFY(result->alreadyCheckedIn);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toString(), m_meetingCode);
}

void TestAttendanceScanner::academyCheckInThroughCameraFrames()
{
    // Two roles take turns in one harness: the trainer's account yields the code, then the trainee
    // signs in and scans it. Both replace the staff sign-in made by init().
    QVERIFY(m_harness->signIn(Role::Trainer));
    QString code;
    // Looks for a session whose attendance window is open at the hub's time. The loop does not
    // stop at a match, so with several open sessions the last one supplies the code.
    for (const AcademyRecords::TeachingCard& card : runSync(AcademyService::overview()).teaching) {
        const QJsonObject raw = runSync(ApiService::academyTrainerSessionDetail(card.link.id));
        if (raw.value(u"attendance_window").toObject().value(u"status").toString() == u"open") {
            code = runSync(AcademyService::trainerSession(card.link.id)).qrSheet()->qrValue;
        }
    }
    QVERIFY(!code.isEmpty());
    QVERIFY(m_harness->signIn(Role::Trainee));

    // Only the title is filled in, which is what the heading shows. The check-in below succeeds
    // without any other session data from this card.
    TrainingDetailRecords::SessionCard session;
    session.title = QStringLiteral("Sesi 1 - Pengenalan");
    auto* scanner = m_harness->push(new AcademyAttendanceScannerScreen(session));
    QCOMPARE(scanner->title(), QStringLiteral("Scan QR Absensi"));
    QCOMPARE(scanner->findChild<QLabel*>(QStringLiteral("scannerHeading"))->text(), session.title);
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QVERIFY(feedUntilSent(scanner, (QrPictures::scene(QStringList{code})), sent));
    QString title;
    std::optional<CheckInResult> result = finishDialog(scanner, &title);
    QVERIFY(result);
    QCOMPARE(title, QStringLiteral("Absensi Berhasil"));
    QVERIFY(!result->alreadyCheckedIn);

    // The first scanner closed with its result, so the repeat needs a new one. This time the code
    // comes from a JPEG, whose lossy compression the reader has to cope with.
    scanner = m_harness->push(new AcademyAttendanceScannerScreen(session));
    const QString file = m_files.filePath(QStringLiteral("kelas.jpg"));
    QVERIFY(QrPictures::scene(QStringList{code}).save(file));
    scanner->readFile(file);
    result = finishDialog(scanner, &title);
    QVERIFY(result);
    QCOMPARE(title, QStringLiteral("Sudah Absen"));
    QVERIFY(result->alreadyCheckedIn);
}

void TestAttendanceScanner::refusedCodeKeepsScanning_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("forged") << forgedValue(u"meeting"_qs);
    // Left empty for the test to fill: QtTest calls this function before init(), when there is no
    // harness and nobody is signed in.
    QTest::newRow("expired") << QString();
}

void TestAttendanceScanner::refusedCodeKeepsScanning()
{
    QFETCH(QString, code);
    if (code.isEmpty()) {
        // The code is made as if at 09:50 while the hub's clock stands at 10:00, so it is 600
        // seconds old when scanned.
        code = ScreenHarness::hub()
                   .admin({QStringLiteral("--meeting-qr"), QString::number(todaysMeeting()),
                           QStringLiteral("--fixed-time"), hubNow.addSecs(-600).toString(Qt::ISODate)})
                   .trimmed();
    }
    // Sends the code directly first to learn the hub's own wording. The scanner then has to show
    // exactly that message, and the test holds no copy of the text.
    const std::optional<ApiException> refusal = failureOf(ApiService::meetingAttendanceCheckIn(code));
    QVERIFY(refusal);

    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QVERIFY(feedUntilSent(scanner, (QrPictures::scene(QStringList{code})), sent));
    // Waits for the refusal to arrive before looking at the screen. After it the scanner stays
    // open and its reader runs again, unlike after a success, which ends in the dialog.
    QVERIFY(waitUntilSettled(scanner));
    QCOMPARE(scanner->errorText(), refusal->message());
    QVERIFY(scanner->findChild<QWidget*>(QStringLiteral("scannerErrorBox"))->isVisible());
    QVERIFY(scanner->isOpen());
    QVERIFY(!scanner->frameReader()->isPaused());

    QTest::mouseClick(buttonOf(scanner, QStringLiteral("Scan Ulang")), Qt::LeftButton);
    QVERIFY(scanner->errorText().isEmpty());
    QVERIFY(!scanner->findChild<QWidget*>(QStringLiteral("scannerErrorBox"))->isVisible());

    // Scanning goes on by itself: the right code now checks in.
    sent.clear();
    QVERIFY(feedUntilSent(scanner, (QrPictures::scene(QStringList{m_meetingCode})), sent));
    QString title;
    QVERIFY(finishDialog(scanner, &title));
    QCOMPARE(title, QStringLiteral("Sudah Absen"));
}

void TestAttendanceScanner::blankCodesAreIgnored()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QSignalSpy detected(scanner->frameReader(), &QrFrameReader::detected);
    const QImage picture = QrPictures::scene(QStringList{u"   "_qs, u"\t"_qs});
    // Feeds a frame at every poll until two detections are in, so the scanner has had blank codes
    // handed to it more than once. The reader does report them, as a list of two; it is the
    // scanner that sends nothing.
    QVERIFY(QTest::qWaitFor(
        [&] {
            feedFrame(scanner, picture);
            return detected.count() >= 2;
        },
        5000));
    QCOMPARE(detected.first().first().toStringList().size(), 2);
    QCOMPARE(sent.count(), 0);
    QVERIFY(!scanner->isProcessing());
    QVERIFY(scanner->errorText().isEmpty());
}

void TestAttendanceScanner::framesWhileOneIsReadAreDropped()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy read(scanner->frameReader(), &QrFrameReader::frameRead);
    // A blank code is read like any other but starts no check-in, so the reader is not paused and
    // the counts below concern reading alone.
    const QImage picture = QrPictures::scene(QStringList{u"   "_qs});
    QList<QVideoFrame> frames;
    // The frames are built beforehand so that the loop that feeds them does nothing slow in
    // between.
    for (int i = 0; i < 40; ++i) {
        frames.append(QrPictures::frame(picture));
    }
    // The frames come faster than one is read, and the UI thread takes no result meanwhile.
    for (const QVideoFrame& frame : std::as_const(frames)) {
        scanner->videoSink()->setVideoFrame(frame);
    }
    QVERIFY(read.wait(5000));
    // Leaves time for a second read, which would appear if frames were queued instead of dropped.
    // Of the 40 frames one is read, and the other 39 have to be counted as dropped.
    QTest::qWait(200);
    QCOMPARE(read.count(), 1);
    QCOMPARE(scanner->frameReader()->droppedFrames(), 39);
}

void TestAttendanceScanner::firstCodeOfAFrameIsSent_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("expected");
    // With two usable codes the first in the list wins. In the second row the blank one is passed
    // over and the next is sent trimmed: " kode-kanan " leaves as "kode-kanan".
    QTest::newRow("two codes") << QStringList{u"kode-kiri"_qs, u"kode-kanan"_qs} << u"kode-kiri"_qs;
    QTest::newRow("a blank code first") << QStringList{u"  "_qs, u" kode-kanan "_qs} << u"kode-kanan"_qs;
}

void TestAttendanceScanner::firstCodeOfAFrameIsSent()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, expected);
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QVERIFY(feedUntilSent(scanner, (QrPictures::scene(codes)), sent));
    // Time for the frame's other code to be sent too, which the count of 1 rules out.
    QTest::qWait(100);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toString(), expected);
    // The hub refuses both texts, so an error text is what ends the wait. It also keeps the
    // request from still being open when cleanup() drops the harness.
    QVERIFY(waitUntilSettled(scanner));
}

void TestAttendanceScanner::pictureWithoutCodeSendsNothing_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("picture file") << false;
    QTest::newRow("clipboard") << true;
}

void TestAttendanceScanner::pictureWithoutCodeSendsNothing()
{
    QFETCH(bool, pasted);
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    QSignalSpy read(scanner, &AttendanceScannerScreen::pictureRead);
    // An empty list of images gives a scene with no code in it.
    const QImage empty = QrPictures::scene(QList<QImage>());
    if (pasted) {
        QGuiApplication::clipboard()->setImage(empty);
        QTest::mouseClick(scanner->findChild<QPushButton*>(QStringLiteral("pasteButton")), Qt::LeftButton);
    } else {
        const QString file = m_files.filePath(QStringLiteral("kosong.png"));
        QVERIFY(empty.save(file));
        scanner->readFile(file);
    }
    // pictureRead has to come after the call above has returned, since wait() does not count
    // signals emitted before it starts.
    QVERIFY(read.wait(5000));
    QCOMPARE(scanner->errorText(), QStringLiteral("QR Code tidak ditemukan pada gambar."));
    QCOMPARE(sent.count(), 0);
}

void TestAttendanceScanner::portalScreenshotIsRead()
{
    ScreenshotPortalStandIn portal;
    if (!portal.start()) {
        QSKIP("no session bus: run under dbus-run-session");
    }
    // Response 0 is the portal's success and comes with a picture; the cancel test uses 1 and 2.
    // The code is a small part of a full screen's picture here.
    portal.answerWith(0, QrPictures::scene(QStringList{m_meetingCode}, QSize(1920, 1080)));
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    // Chooses the capture method explicitly and hands its ownership to the scanner, so the test
    // does not depend on what the scanner would pick on this desktop.
    scanner->setScreenCapture(std::make_unique<PortalScreenshot>(QDBusConnection::sessionBus()));
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    HideCounter hidden(scanner->window());
    QTest::mouseClick(scanner->findChild<QPushButton*>(QStringLiteral("readScreensButton")), Qt::LeftButton);
    QString title;
    QVERIFY(finishDialog(scanner, &title));
    QCOMPARE(title, QStringLiteral("Sudah Absen"));
    // The portal asks the compositor; the window stays where it is.
    QCOMPARE(hidden.hides, 0);
    QCOMPARE(portal.requests(), 1);
    // The token lets the caller work out the path of the portal's request in advance and listen
    // there before the answer can arrive.
    QVERIFY(!portal.lastOptions().value(u"handle_token"_qs).toString().isEmpty());
    QCOMPARE(sent.first().first().toString(), m_meetingCode);
}

void TestAttendanceScanner::portalCancelOrAbsenceSendsNothing()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    scanner->setScreenCapture(std::make_unique<PortalScreenshot>(QDBusConnection::sessionBus()));
    QPushButton* button = scanner->findChild<QPushButton*>(QStringLiteral("readScreensButton"));
    // No portal on the bus at all.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !scanner->errorText().isEmpty(); }, 10000));
    QCOMPARE(scanner->errorText(), PortalScreenshot::failedText());

    ScreenshotPortalStandIn portal;
    if (!portal.start()) {
        QSKIP("no session bus: run under dbus-run-session");
    }
    const QList<std::pair<uint, QString>> answers{{1, PortalScreenshot::cancelledText()},
                                                  {2, PortalScreenshot::failedText()}};
    for (const auto& [response, text] : answers) {
        portal.answerWith(response);
        // Clears the previous error. Without this the wait below would end at once on the old
        // text, before the new answer.
        QTest::mouseClick(scanner->findChild<QPushButton*>(QStringLiteral("scanAgainButton")), Qt::LeftButton);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !scanner->errorText().isEmpty(); }, 10000));
        QCOMPARE(scanner->errorText(), text);
    }
    QCOMPARE(portal.requests(), 2);
    QCOMPARE(sent.count(), 0);
}

void TestAttendanceScanner::grabbedScreenIsRead()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    scanner->setScreenCapture(std::make_unique<ScreenGrab>());
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    // A video call's window that shows the code, above the program's window.
    QLabel call;
    call.setPixmap(QPixmap::fromImage(QrPictures::code(m_meetingCode)));
    // Staying on top keeps the code visible whether or not the program's window steps aside; the
    // next test covers the case where it has to.
    call.setWindowFlag(Qt::WindowStaysOnTopHint);
    call.move(0, 0);
    call.show();
    call.raise();
    QVERIFY(QTest::qWaitForWindowExposed(&call));
    QTest::mouseClick(scanner->findChild<QPushButton*>(QStringLiteral("readScreensButton")), Qt::LeftButton);
    QString title;
    QVERIFY(finishDialog(scanner, &title));
    QCOMPARE(title, QStringLiteral("Sudah Absen"));
    QCOMPARE(sent.first().first().toString(), m_meetingCode);
}

void TestAttendanceScanner::grabSeesUnderTheProgramsWindow()
{
    MeetingAttendanceScannerScreen* scanner = openMeetingScanner();
    scanner->setScreenCapture(std::make_unique<ScreenGrab>());
    QSignalSpy sent(scanner, &AttendanceScannerScreen::checkInSent);
    // A video call's window that shows the code, and the program's window over all of it.
    QLabel call;
    call.setPixmap(QPixmap::fromImage(QrPictures::code(m_meetingCode)));
    call.move(0, 0);
    call.show();
    QVERIFY(QTest::qWaitForWindowExposed(&call));
    QWidget* window = m_harness->window();
    // expandedTo() takes the larger value of each dimension: a 400 by 400 code gives a window of
    // 900 by 700, a 1000 by 1000 code one of 1000 by 1000. The code is always covered, so it can
    // be read only if the window was gone during the grab.
    window->setGeometry(QRect(QPoint(0, 0), call.size().expandedTo(QSize(900, 700))));
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->geometry().contains(call.geometry()));
    HideCounter hidden(window);
    auto* button = scanner->findChild<QPushButton*>(QStringLiteral("readScreensButton"));
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    // Stops on an error as well as on success, so a failed grab is reported at once with its text
    // by the comparison below.
    QVERIFY(QTest::qWaitFor([&] { return !sent.isEmpty() || !scanner->errorText().isEmpty(); }, 10000));
    QCOMPARE(scanner->errorText(), QString());
    QCOMPARE(sent.first().first().toString(), m_meetingCode);
    // Exactly one hide: the window went away for the grab and was not hidden again on its return.
    QCOMPARE(hidden.hides, 1);
    // Back as it was, in front and active.
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    CheckInResultDialog* dialog = waitForDialog(window);
    QVERIFY(dialog);
    // The answer is in: nothing spins behind the dialog.
    QVERIFY(!scanner->findChild<QWidget*>(QStringLiteral("scannerProcessingPill"))->isVisible());
    QTest::mouseClick(buttonOf(dialog, QStringLiteral("Selesai")), Qt::LeftButton);
}

void TestAttendanceScanner::windowComesBackAsItWas()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("Kamera"));
    auto* grab = new QPushButton(QStringLiteral("Ambil dari Layar"));
    layout->addWidget(first);
    layout->addWidget(grab);
    window.showMaximized();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The button has the keyboard before the window leaves, which is the state that has to be
    // restored.
    grab->setFocus(Qt::TabFocusReason);
    {
        WindowAside aside(grab);
        // Pressed, the button is off while the screens are grabbed; the keyboard moves on meanwhile.
        grab->setEnabled(false);
        bool left = false;
        // The start runs leave() as far as its first wait, so the window is already hidden on the
        // next lines. The flag is set later, once the event loop has run.
        AsyncTask::start(leaveThenTell(&aside, &left));
        QVERIFY(aside.isAway());
        QVERIFY(window.isHidden());
        QTRY_VERIFY(left);
        // Has to come before comeBack(): Qt gives no keyboard focus to a disabled widget, so the
        // button could not get it back.
        grab->setEnabled(true);
        aside.comeBack();
    }
    QVERIFY(window.isVisible());
    QVERIFY(window.isMaximized());
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The window's keyboard is where it was, for the window manager to give back with the window.
    QTRY_COMPARE(window.focusWidget(), grab);
    // Offscreen, hiding a window leaves the program without an active one; on a display it is back.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QTRY_COMPARE(QApplication::focusWidget(), grab);
    }
    // A minimised window is out of the way already: nothing is done to it.
    window.showMinimized();
    WindowAside aside(grab);
    // leave() is called but has no effect here, which is why isAway() stays false and no
    // comeBack() follows.
    AsyncTask::start(aside.leave());
    QVERIFY(!aside.isAway());
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestAttendanceScanner)
#include "tst_attendance_scanner.moc"
