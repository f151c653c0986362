// The quick search with 10,000 requests (from the demo hub, --bulk-requests), 10,000 notifications
// (loaded as the centre would hand them over) and 300 more applications (--bulk-apps): the box's first
// frame after Ctrl+K, and a keystroke's ranking and repaint on the UI thread.
#include "api_service.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "bench_hub.h"
#include "bench_support.h"
#include "kit/app_style.h"
#include "kit/quick_search_box.h"
#include "kit/screen.h"
#include "screens/default_shell_pages.h"
#include "screens/search/quick_search.h"
#include "search/search_feed.h"
#include "timed_application.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace Bench;

namespace {

constexpr int requestCount = 10000;
// Also the size the notification family of the index must reach before the waits in main() let the
// run go on, so each generated item has to end up as an entry of its own.
constexpr int notificationCount = 10000;
constexpr int extraApps = 300;

// Notifications of four kinds, as the hub writes them.
QList<NotificationRecords::NotificationItem> notifications(int count)
{
    // Ids run from count down to 1 and decide the rest: i % 3 picks the unread ones and i % 4 the
    // kind. Item 12 is unread and a helpdesk approval, item 10000 a read one. All share one
    // created_at, so only the id and the position in the list tell their age.
    QList<NotificationRecords::NotificationItem> items;
    items.reserve(count);
    for (int i = count; i >= 1; --i) {
        const QString n = QString::number(i);
        QJsonObject item{{QStringLiteral("id"), i},
                         {QStringLiteral("is_unread"), i % 3 == 0},
                         {QStringLiteral("created_at"), QStringLiteral("2026-12-18T09:30:00+07:00")}};
        switch (i % 4) {
        case 0:
            item.insert(QStringLiteral("source_app"), QStringLiteral("helpdesk"));
            item.insert(QStringLiteral("title"), QString(QStringLiteral("Pengajuan Disetujui ") + n));
            item.insert(
                QStringLiteral("message"),
                QStringLiteral("Pengajuan PIT-202612-%1 disetujui Area Manager dan menunggu final HRD.").arg(n));
            break;
        // The title is the same for every item of this kind and of the next; the number stands
        // only in the message, so the texts to search differ there alone.
        case 1:
            item.insert(QStringLiteral("title"), QStringLiteral("Undangan Meeting"));
            item.insert(QStringLiteral("message"),
                        QStringLiteral("Anda diundang ke meeting Evaluasi %1 di Ruang Meeting Lt. 3.").arg(n));
            break;
        case 2:
            item.insert(QStringLiteral("title"), QStringLiteral("Pengingat Sesi"));
            item.insert(QStringLiteral("message"),
                        QStringLiteral("Basic Hair Cutting Batch %1. Sesi P3 besok di Studio Academy.").arg(n));
            break;
        // The reverse of the two above: the number is in the title and the message is constant.
        // The remainder is 3 here, so the typed text "memo hrd 12" begins titles such as "Memo HRD
        // 123" and "Memo HRD 127", while item 12 itself is a helpdesk one.
        default:
            item.insert(QStringLiteral("title"), QString(QStringLiteral("Memo HRD ") + n));
            item.insert(QStringLiteral("message"), QStringLiteral("Jadwal shift baru berlaku minggu depan."));
            break;
        }
        items.append(NotificationRecords::NotificationItem::fromJson(item));
    }
    return items;
}

// Meant to be polled through qWaitFor. True says only that no family is being asked at this
// moment, not that records arrived. Without the event pass first, a check right after Ctrl+K could
// run before the box has asked anything and report a refresh as over that had not begun.
bool settled(const SearchFeed* feed)
{
    // The box asks the hub once it has shown.
    QCoreApplication::processEvents();
    for (int family = 0; family < searchFamilyCount; ++family) {
        if (feed->isAsking(SearchFamily(family))) {
            return false;
        }
    }
    return true;
}

// What the event loop does next, up to the frame: the posted events, then the window's update
// request, which repaints what changed.
void paintNow(QWidget* window)
{
    // Only posted events are sent: timers and socket notifiers of this thread do not run, as they
    // would in processEvents(), so a measured span holds less foreign work.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

} // namespace

// Loads the index through a first, unmeasured opening of the box, then times 30 openings, then
// keystrokes in a box left open, and last the ranking without any widget. The exit code is 1 only
// when the hub, the quick search or the box is missing; a slow figure or a wait that ran out
// leaves it at 0.
int main(int argc, char* argv[])
{
    // Has to precede the application object, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    // The program's style sheet, which every new widget is polished with.
    AppStyle::apply(app);
    std::printf("bench_search: the quick search over %d requests, %d notifications and %d more applications\n",
                requestCount, notificationCount, extraApps);

    // Declared before the window and so destroyed after it: it owns the network manager and the
    // credential store whose addresses start() gives to the service.
    BenchHub hub;
    if (!hub.start({QStringLiteral("--bulk-requests"), QString::number(requestCount), QStringLiteral("--bulk-apps"),
                    QString::number(extraApps)})) {
        return 1;
    }
    const QString email = QStringLiteral("staff@sarvento.co.id");
    const QJsonObject reply = runSync(ApiService::login(email, hub.hub.password(email)));

    MainWindow window(new Screen(QStringLiteral("Mulai")), DefaultShellPages::factory());
    window.session()->open(AppUser::fromApi(reply.value(QStringLiteral("user")).toObject()));
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window did not become active\n");
    }
    auto* shell = qobject_cast<StaffMainShell*>(window.navigation()->top());
    // One null check covers both cases: a top screen that is not the staff shell, and a shell
    // without a quick search.
    QuickSearch* search = shell ? QuickSearch::of(*shell) : nullptr;
    if (!search) {
        std::fprintf(stderr, "no quick search in the shell\n");
        return 1;
    }

    // The hub's families, then the notifications as the centre hands them over.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    if (!QTest::qWaitFor([search] { return settled(search->feed()); }, 120000)) {
        std::fprintf(stderr, "the hub's families did not arrive\n");
    }
    // Offered only once the hub's families are in, because a refresh brings the hub's own short
    // list of notifications.
    search->feed()->offerNotifications(notifications(notificationCount));
    const bool folded = QTest::qWaitFor(
        [search] { return search->feed()->index().entries(SearchFamily::notification).size() >= notificationCount; },
        60000);
    // A wait that ran out only warns; the counts printed below then tell what the figures really
    // cover.
    if (!folded) {
        std::fprintf(stderr, "the notifications were not taken\n");
    }
    QTest::keyClick(search->box()->input(), Qt::Key_Escape);
    idleFor(200);
    const SearchFeed::Records& records = search->feed()->records();
    std::printf("  (loaded: %lld requests, %lld notifications, %lld applications, %lld meetings, %lld academy items)\n",
                static_cast<long long>(records.requests.size()), static_cast<long long>(records.notifications.size()),
                static_cast<long long>(records.applications.size()), static_cast<long long>(records.meetings.size()),
                static_cast<long long>(records.academy.size()));

    // Ctrl+K to the box's first frame; time in which the host held the processor is taken out, and
    // the time the thread waited for a processor (other processes of a shared machine) shown apart.
    ThreadTime clock;
    QList<double> frames;
    QList<double> framesCpu;
    QList<double> framesQueued;
    double hostHeld = 0;
    for (int round = 0; round < 30; ++round) {
        const ThreadTime::Reading before = clock.now();
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        paintNow(&window);
        const ThreadTime::Reading after = clock.now();
        const double away = ThreadTime::away(before, after);
        hostHeld = std::max(hostHeld, away);
        // With 20 ms on the clock and 5 ms of them held by the host, 15 ms count. Time spent
        // queued behind other processes stays in this figure, which is why framesQueued lists it
        // too.
        frames.append(after.wall - before.wall - away);
        framesCpu.append(after.ran - before.ran);
        framesQueued.append(after.queued - before.queued);
        // Looked at after the second reading, so the check costs the figure nothing, and before
        // the Escape below, which needs the box.
        if (!search->box()) {
            std::fprintf(stderr, "the box did not open\n");
            return 1;
        }
        QTest::keyClick(search->box()->input(), Qt::Key_Escape);
        // The refresh each opening starts settles before the next.
        if (!QTest::qWaitFor([search] { return settled(search->feed()); }, 60000)) {
            std::fprintf(stderr, "a refresh did not settle\n");
        }
        idleFor(50);
    }
    report("box's first frame after Ctrl+K, median", median(frames), "ms", 16);
    report("box's first frame after Ctrl+K, 95th percentile", percentile(frames, 0.95), "ms", 16);
    report("box's first frame, UI thread CPU, 95th percentile", percentile(framesCpu, 0.95), "ms", 16);
    std::printf("  (waiting for a processor within it: 95th percentile %.2f ms; host-held time taken out, at most "
                "%.2f ms)\n",
                percentile(framesQueued, 0.95), hostHeld);

    // Each keystroke: ranked over every entry and the box repainted.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    // This box stays open to the end of the keystroke loops, so the input taken from it below
    // serves all of them and no opening falls into a keystroke's time.
    paintNow(&window);
    if (!QTest::qWaitFor([search] { return settled(search->feed()); }, 60000)) {
        std::fprintf(stderr, "the last refresh did not settle\n");
    }
    // The hub's short list of notifications came with the refresh; the centre's 10,000 again.
    search->feed()->offerNotifications(notifications(notificationCount));
    // Typing before the index has taken the list would rank over far fewer entries than the
    // benchmark announces.
    if (!QTest::qWaitFor(
            [search] {
                return search->feed()->index().entries(SearchFamily::notification).size() >= notificationCount;
            },
            60000)) {
        std::fprintf(stderr, "the notifications were not taken again\n");
    }
    std::printf("  (searched: %lld requests, %lld notifications, %lld applications)\n",
                static_cast<long long>(search->feed()->index().entries(SearchFamily::request).size()),
                static_cast<long long>(search->feed()->index().entries(SearchFamily::notification).size()),
                static_cast<long long>(search->feed()->index().entries(SearchFamily::application).size()));
    QLineEdit* input = search->box()->input();
    // One sample per letter: the six texts have 67 letters, which makes 335 over the five rounds.
    QList<double> keys;
    QList<double> keysCpu;
    qsizetype lastCount = 0;
    for (int round = 0; round < 5; ++round) {
        for (const QString& typed :
             {QStringLiteral("ksb0007"), QStringLiteral("memo hrd 12"), QStringLiteral("aplikasi"),
              QStringLiteral("pengajuan disetujui"), QStringLiteral("evaluasi meeting"), QStringLiteral("keluar")}) {
            // Emptied and repainted outside the clock, so the first letter is measured as a
            // one-letter search and not as the clearing of the text before.
            input->clear();
            paintNow(&window);
            for (const QChar letter : typed) {
                const ThreadTime::Reading before = clock.now();
                // toLatin1() gives 0 for a character outside Latin-1, so the typed texts must keep
                // to that range.
                QTest::keyClick(input, letter.toLatin1());
                paintNow(&window);
                const ThreadTime::Reading after = clock.now();
                keys.append(after.wall - before.wall - ThreadTime::away(before, after));
                keysCpu.append(after.ran - before.ran);
            }
            // Overwritten after each text; what is printed belongs to "keluar" of the last round.
            lastCount = search->box()->results()->count();
        }
    }
    // The ranking alone, the same texts letter by letter.
    QList<double> ranking;
    for (const QString& typed : {QStringLiteral("ksb0007"), QStringLiteral("memo hrd 12"), QStringLiteral("aplikasi"),
                                 QStringLiteral("pengajuan disetujui"), QStringLiteral("evaluasi meeting")}) {
        // Each prefix is ranked once, "k", "ks", "ksb" and so on, which gives 61 samples for the
        // five texts.
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            const ThreadTime::Reading before = clock.now();
            const SearchResults results = search->feed()->index().rank(typed.left(length));
            // The second reading is taken while the results still exist, so freeing them is not
            // counted.
            ranking.append(clock.now().ran - before.ran);
            Q_UNUSED(results)
        }
    }
    std::printf("  (ranking alone: median %.2f ms, worst %.2f ms)\n", median(ranking), worst(ranking));
    report("keystroke ranked and repainted, UI thread CPU, median", median(keysCpu), "ms", 8);
    report("keystroke ranked and repainted, UI thread CPU, 95th pct", percentile(keysCpu, 0.95), "ms", 8);
    report("keystroke ranked and repainted, wall, 95th percentile", percentile(keys, 0.95), "ms", 16);
    std::printf("  (%lld keystrokes; %lld results listed for the last text)\n", static_cast<long long>(keys.size()),
                static_cast<long long>(lastCount));
    // Comes before the return because the locals go only after it, the window first and then the
    // hub with the network manager and the store.
    releaseServices();
    return 0;
}
