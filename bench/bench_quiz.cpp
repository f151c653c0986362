// The quiz of 100 questions, half of them essays, from a scripted server in the program's window: the first frame
// after the reply, the UI thread's own processor time of a keystroke in an essay, and the reset after the window
// was left. And the attendance QR code drawn at the size of a presentation.
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "bench_support.h"
#include "kit/app_style.h"
#include "screens/academy/academy_quiz_screen.h"
#include "screens/academy/qr_code_view.h"
#include "screens/academy/quiz_question_card.h"
#include "screens/default_shell_pages.h"
#include "test_http_server.h"
#include "timed_application.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

using namespace Bench;

namespace {

// A scripted server answers one quiz screen inside an offscreen window, and that same screen then
// goes through the measurements in turn: its first frame, typing in one essay, and the reset after
// a reported leave. Each server reply is queued before the step it belongs to, so the two must
// stay in that order. The typing and reset figures are differences between two readings of the UI
// thread's time. The QR drawing at the end uses neither the window nor the server. A wrong number
// of question cards, or answers left after the reset, ends the run with exit code 1.
constexpr int questions = 100;
constexpr int keystrokes = 60;
constexpr int codeDraws = 20;
constexpr int presentationSide = 1080;

// Builds the reply body for the whole quiz, with ids 1001 to 1100. The leave count goes only into
// the attempt object, so two replies with different counts still carry identical questions.
QByteArray quizReply(int leaveCount)
{
    QJsonArray items;
    for (int i = 1; i <= questions; ++i) {
        QJsonObject item{{QStringLiteral("id"), 1000 + i},
                         {QStringLiteral("number"), i},
                         {QStringLiteral("text"), QStringLiteral("Pertanyaan nomor %1 tentang teknik layering dan "
                                                                 "konsultasi pelanggan sebelum memotong?")
                                                      .arg(i)},
                         {QStringLiteral("max_score"), 10}};
        // Even numbers become essays and odd ones multiple choice, 50 of each. Numbers start at 1
        // while list positions start at 0, so the essays sit at the odd positions.
        if (i % 2 == 0) {
            item.insert(QStringLiteral("type"), QStringLiteral("essay"));
        } else {
            item.insert(QStringLiteral("type"), QStringLiteral("multiple_choice"));
            QJsonArray options;
            for (const QString& mark :
                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
                options.append(QJsonObject{{QStringLiteral("label"), mark},
                                           {QStringLiteral("text"), QString(QStringLiteral("Pilihan ") + mark)},
                                           {QStringLiteral("value"), mark}});
            }
            item.insert(QStringLiteral("options"), options);
        }
        items.append(item);
    }
    const QJsonObject data{
        {QStringLiteral("status_key"), QStringLiteral("in_progress")},
        {QStringLiteral("status_label"), QStringLiteral("Sedang Dikerjakan")},
        {QStringLiteral("session"),
         QJsonObject{{QStringLiteral("training_title"), QStringLiteral("Basic Hair Cutting")},
                     {QStringLiteral("meeting_no"), 4},
                     {QStringLiteral("topic"), QStringLiteral("Teknik Layering")},
                     {QStringLiteral("session_date"), QStringLiteral("2026-06-15")},
                     {QStringLiteral("start_time"), QStringLiteral("09:00:00")},
                     {QStringLiteral("room"), QStringLiteral("Studio Academy Lt. 2")}}},
        {QStringLiteral("participant"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Rina Trainee")}}},
        {QStringLiteral("attempt"), QJsonObject{{QStringLiteral("app_leave_count"), leaveCount}}},
        {QStringLiteral("questions"), items},
    };
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}}).toJson();
}

// Brings the window up to date without running the event loop: only posted events are delivered,
// so timers and arriving network data stay out of a measured step. The repeated passes let layout
// work that handlers post run before the paint.
void untilFramePainted(QWidget* window)
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
    }
    // An update request is what makes a top-level widget repaint its changed regions, so it is
    // sent last, once the layout has settled.
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

} // namespace

int main(int argc, char* argv[])
{
    // Must be set before the application object exists, because Qt chooses its platform plugin in
    // that constructor. With it the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    AppStyle::apply(app);
    std::printf("bench_quiz: a quiz of %d questions (half essays) from a scripted server\n", questions);

    TestHttpServer server;
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    configureService(server.baseUrl(), &network, &store);
    server.enqueue(ScriptedReply::json(200, quizReply(0)));

    MainWindow window(new Screen(QStringLiteral("Mulai")), DefaultShellPages::factory());
    window.resize(1280, 900);
    window.show();
    auto* quiz = new AcademyQuizScreen(42);
    AsyncTask::start(window.navigation()->push(quiz));
    const double firstFrame = settleAndPaint(quiz->page(), &window, network);
    report("first frame after the reply", firstFrame, "ms", 150);
    // A quiz that failed to load would paint quickly and give a flattering figure. The check also
    // guards the fixed card position used below.
    if (quiz->questionCards().size() != questions) {
        std::fprintf(stderr, "the quiz shows %lld questions\n", static_cast<long long>(quiz->questionCards().size()));
        return 1;
    }

    const ThreadTime time;
    // Position 51 holds question 52, an even number and therefore an essay. With 102 questions the
    // same formula would give position 52, question 53, which is multiple choice and has no essay
    // field.
    QPlainTextEdit* essay = quiz->questionCards().at(questions / 2 + 1)->essayField();
    // The program has handled typing before a quiz opens (the sign-in, at the least): Qt's one-time set-up of
    // key events and text layout is not the quiz's.
    QLineEdit signIn;
    signIn.show();
    QTest::keyClick(&signIn, Qt::Key_A);
    signIn.hide();
    essay->setFocus();
    QList<double> strokes;
    for (int stroke = 0; stroke < keystrokes; ++stroke) {
        const ThreadTime::Reading before = time.now();
        // Every twelfth key is a space, at strokes 11, 23, 35, 47 and 59, so the 60 strokes make
        // five words of eleven letters and the text has places to wrap.
        QTest::keyClick(essay, stroke % 12 == 11 ? Qt::Key_Space : Qt::Key_A);
        // Painting belongs inside the reading: the figure covers the key's handling, the new
        // layout and the repaint together.
        untilFramePainted(&window);
        strokes.append(time.now().ran - before.ran);
    }
    // The first keystroke into a multi-line field of the process also sets up Qt's text editing (once per run,
    // whichever field it is): shown apart.
    const double first = strokes.takeFirst();
    report("keystroke in an essay, UI thread CPU (median)", median(strokes), "ms", 2);
    report("keystroke in an essay, UI thread CPU (worst)", worst(strokes), "ms", 2);
    report("  the first of the run (with Qt's text set-up)", first, "ms", 2);

    // Fills the 50 essays so that the reset has text to clear. The multiple choice cards return no
    // essay field and are passed over.
    for (QuizQuestionCard* card : quiz->questionCards()) {
        if (QPlainTextEdit* field = card->essayField()) {
            field->setPlainText(QStringLiteral("Jawaban yang cukup panjang untuk soal ini."));
        }
    }
    server.enqueue(ScriptedReply::json(200, quizReply(1)));
    const ThreadTime::Reading beforeReset = time.now();
    quiz->handleAppLeaveViolation(3);
    // The event loop does not run here, so the reset figures cover the handler and the repaint it
    // causes, not the arrival of a network reply.
    untilFramePainted(&window);
    const ThreadTime::Reading afterReset = time.now();
    report("reset after leaving the window, UI thread CPU", afterReset.ran - beforeReset.ran, "ms", 50);
    report("reset after leaving the window, by the clock", afterReset.wall - beforeReset.wall, "ms", 50);
    if (quiz->answers().answeredCount() != 0) {
        std::fprintf(stderr, "the answers were not reset\n");
        return 1;
    }

    const QString code = QStringLiteral("SRVQR1:session:4:1781500020:Yb8cQm3kQ2l9bFqzWJ1v4yq2oQeTt1c5nq1cQ2zq3kA");
    QList<double> draws;
    // Allocated once outside the loop, so the cost of the target image stays out of every reading.
    QImage frame(presentationSide, presentationSide, QImage::Format_RGB32);
    for (int draw = 0; draw < codeDraws; ++draw) {
        const ThreadTime::Reading before = time.now();
        // The code is rendered anew in each round and then copied to the frame, both inside the
        // reading. The painter is ended before the clock is read, so finishing its work counts
        // too.
        const QImage picture = QrCodePicture::draw(code, presentationSide, 24);
        QPainter painter(&frame);
        painter.drawImage(0, 0, picture);
        painter.end();
        draws.append(time.now().ran - before.ran);
    }
    report("attendance QR drawn at 1080 px, CPU (worst)", worst(draws), "ms", 10);
    return 0;
}
