// The notification centre with 10,000 notifications: the first frame after the reply, scrolling,
// "Baca Semua", a search keystroke and memory. The hub keeps its lists short, so a local server
// answers the centre's requests with scripted replies, each by its path.
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "bench_support.h"
#include "kit/button.h"
#include "kit/loadable_page.h"
#include "screens/default_shell_pages.h"
#include "screens/notifications/announcements_screen.h"
#include "screens/notifications/notification_card_model.h"
#include "timed_application.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <malloc.h>

using namespace Bench;

namespace {

// Loads 10,000 generated notifications into the centre from a small HTTP server living in the same
// process and thread, then scrolls them, marks them all read and searches them. The server looks
// up a body by path at the moment of each request, so main decides what the next load brings by
// replacing a body before it triggers that load. The steps build on one another: memory is
// compared with the empty centre, marking needs the unread records, and the search needs the
// reload after marking to be over. Processor time of the UI thread therefore includes the server's
// work.
constexpr int notificationCount = 10000;

// Answers every request whose path starts with a known prefix with that prefix's body, longest first.
class PathReplyServer : public QObject
{
public:
    PathReplyServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // listen() was given no port, so the system chose one and it has to be asked for here. The
    // path at the end is why the prefixes passed to answer() begin with /api/mobile.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(m_server.serverPort()); }
    void answer(const QByteArray& prefix, const QByteArray& body) { m_bodies[prefix] = body; }

private:
    void read(QTcpSocket* socket)
    {
        // A request may arrive in pieces, and one read may hold more than one request. The bytes
        // therefore collect per socket, and the loop answers as many complete requests as there
        // are; an incomplete one stays for the next readyRead.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n')) {
                if (line.toLower().startsWith("content-length:")) {
                    // The header's name and colon are 15 characters, and trimming drops the space
                    // and the carriage return left by the split. A request without this header
                    // counts as having no body.
                    length = line.mid(15).trimmed().toLongLong();
                }
            }
            // The 4 is the blank line after the head. With a head of 200 bytes and a body of 27,
            // the request is complete at 231 bytes.
            if (buffer.size() < end + 4 + length) {
                return;
            }
            buffer.remove(0, end + 4 + length);
            // From "GET /a/b?page=1 HTTP/1.1" this takes "/a/b", so the query plays no part in the
            // match.
            const QByteArray path = head.split(' ').value(1).split('?').value(0);
            QByteArray body = R"({"success": true})";
            qsizetype matched = -1;
            for (auto it = m_bodies.cbegin(); it != m_bodies.cend(); ++it) {
                // The hash has no fixed order, so the longest match is kept. A read-all request
                // matches the 25 characters of the notifications prefix as well as its own 34, and
                // gets the body of the latter.
                if (path.startsWith(it.key()) && it.key().size() > matched) {
                    matched = it.key().size();
                    body = it.value();
                }
            }
            // The connection stays open, so the client needs the length to know where the body
            // ends.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\n"
                          "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_bodies;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// Notifications of every kind, as the hub writes them.
QByteArray notifications(int count, bool unread)
{
    QByteArray body = R"({"success": true, "data": [)";
    // About 4.2 MB for 10,000 records, set aside at once so that the text is not copied again and
    // again as it grows.
    body.reserve(count * 420);
    // Counts down, so the highest id comes first; the comma below is left out after id 1, the last
    // record.
    for (int i = count; i >= 1; --i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray item = R"({"id": )" + n + R"(, "priority": ")" + (i % 7 == 0 ? "urgent" : "normal") +
                          R"(", "is_unread": )" + (unread ? "true" : "false") + R"(, "status": ")" +
                          (unread ? "unread" : "read") + R"(", "created_at": "2026-12-18T09:30:00+07:00", )";
        // The remainder picks one of four kinds, 2,500 records of each. Urgent ones fall on every
        // seventh id and so spread over all the kinds.
        switch (i % 4) {
        case 0:
            item += R"("source_app": "helpdesk", "source_type": "request_approved", "title": "Pengajuan Disetujui )" +
                    n + R"(", "message": "Pengajuan PIT-202612-)" + n +
                    R"( disetujui Area Manager dan menunggu final HRD. Dana dikirim setelah persetujuan akhir.", )"
                    R"("payload": {"id": )" +
                    n + "}}";
            break;
        case 1:
            item += R"("source_app": "academy", "source_type": "meeting_created", "title": "Undangan Meeting", )"
                    R"("message": "Anda diundang ke meeting Evaluasi )" +
                    n + R"(. Jadwal 19 Des 2026, 09:00 - 10:00 di lokasi Ruang Meeting Lt. 3."})";
            break;
        case 2:
            // The raw string is interrupted for the three UTF-8 bytes, because a raw literal would
            // keep the escapes as typed characters.
            item += R"("source_app": "academy", "source_type": "session_reminder_h1", "title": "Pengingat Sesi", )"
                    R"("message": "Basic Hair Cutting Batch )" +
                    n +
                    R"(. Sesi P3 besok, 09:00 WIB s/d selesai di Studio Academy Lt. 2 )"
                    "\xE2\x80\x94"
                    R"( Teknik layering."})";
            break;
        default:
            item +=
                R"("source_app": "hrd", "source_type": "memo", "title": "Memo HRD )" + n +
                R"(", "message": "Jadwal shift baru berlaku minggu depan. Lihat https://intranet.sarvento.test/shift", )"
                R"("action_url": "https://intranet.sarvento.test/shift"})";
            break;
        }
        body += item;
        if (i > 1) {
            body += ',';
        }
    }
    return body + "]}";
}

double threadMilliseconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    // Seconds and nanoseconds become one figure: 2 s and 500,000 ns give 2000.5 ms. The clock
    // belongs to the calling thread, so both readings of a difference must be taken on the same
    // one.
    return double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6;
}

// Runs what the event loop does next and paints the frame that shows it.
void paintNow(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    // Paints even when no update was pending, so each measured step contains a frame.
    window->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    std::printf("bench_notifications: the centre with %d notifications from a scripted server\n", notificationCount);

    PathReplyServer server;
    const QByteArray empty = R"({"success": true, "data": []})";
    server.answer("/api/mobile/notifications", empty);
    server.answer("/api/mobile/management-infos", empty);
    server.answer("/api/mobile/notifications/read-all", R"({"success": true, "message": "ok"})");
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    // No login takes place here, so the token is put into the store directly; the local server
    // does not look at it.
    store.entries.insert(QStringLiteral("access_token"), QStringLiteral("bench"));
    configureService(server.baseUrl(), &network, &store);

    auto* centre = new AnnouncementsScreen;
    MainWindow window(centre, DefaultShellPages::factory());
    window.resize(1280, 800);
    window.show();
    settleAndPaint(centre->page(), &window, network);
    centre->setStatusFilter(NotificationRecords::StatusFilter::all);
    // The change of filter gets its own wait, so the memory baseline below is read from a settled,
    // empty list.
    settleAndPaint(centre->page(), &window, network);
    // Read before the large reply is built, so the server's copy of that body counts in the later
    // memory figures too.
    const double emptyMegabytes = residentMegabytes();

    const QByteArray unread = notifications(notificationCount, true);
    server.answer("/api/mobile/notifications", unread);
    const double cpuBefore = threadMilliseconds();
    centre->loadNotifications();
    report("first frame after the reply", settleAndPaint(centre->page(), &window, network), "ms", 100);
    std::printf("  (%d cards; UI thread CPU for the whole load %.1f ms)\n", centre->model()->rowCount(),
                threadMilliseconds() - cpuBefore);
    idleFor(300);
    report("resident memory over the empty tab", residentMegabytes() - emptyMegabytes, "MB", 40);

    // Each step's wall time and the UI thread's own processor time, which a busy host does not stretch.
    QList<double> steps;
    QList<double> stepsCpu;
    QScrollBar* bar = centre->page()->verticalScrollBar();
    QElapsedTimer timer;
    // Ends at the bottom of the list or after 1,500 steps, which is 180,000 px at most.
    for (int i = 0; i < 1500 && bar->value() < bar->maximum(); ++i) {
        const double cpu = threadMilliseconds();
        timer.restart();
        bar->setValue(bar->value() + 120);
        paintNow(&window);
        steps.append(milliseconds(timer));
        stepsCpu.append(threadMilliseconds() - cpu);
    }
    std::sort(steps.begin(), steps.end());
    std::sort(stepsCpu.begin(), stepsCpu.end());
    // value() gives 0 for an empty list, which is what remains when there was nothing to scroll.
    // With 1,500 steps the index is 1,425.
    report("scroll step, 95th percentile", steps.value(qsizetype(steps.size() * 0.95)), "ms", 4);
    report("scroll step, worst", steps.isEmpty() ? 0 : steps.last(), "ms", 16);
    report("scroll step, UI thread CPU, 95th percentile", stepsCpu.value(qsizetype(stepsCpu.size() * 0.95)), "ms", 4);
    report("scroll step, UI thread CPU, worst", stepsCpu.isEmpty() ? 0 : stepsCpu.last(), "ms", 16);
    std::printf("  (%lld steps of 120 px)\n", static_cast<long long>(steps.size()));
    bar->setValue(0);
    paintNow(&window);

    // "Baca Semua": from the hub's answer to the frame with every card read.
    server.answer("/api/mobile/notifications", notifications(notificationCount, false));
    QElapsedTimer sinceReply;
    const auto replies =
        QObject::connect(&network, &QNetworkAccessManager::finished, centre, [&sinceReply] { sinceReply.restart(); });
    // Created before the click, so a change of the count cannot slip past it.
    QSignalSpy allRead(centre->model(), &NotificationCardModel::unreadCountChanged);
    QTest::mouseClick(centre->markAllButton(), Qt::LeftButton);
    if (!allRead.wait(30000)) {
        std::fprintf(stderr, "the cards were not marked read\n");
    }
    paintNow(&window);
    report("\"Baca Semua\" redrawn after the reply", milliseconds(sinceReply), "ms", 50);
    QObject::disconnect(replies);
    // The search has to wait for this reload, which could otherwise exchange the cards between two
    // keystrokes.
    if (!QTest::qWaitFor([centre] { return !centre->isMarkingAll(); }, 30000)) {
        std::fprintf(stderr, "the reload after \"Baca Semua\" did not settle\n");
    }

    // A keystroke of the search: filtered and redrawn.
    double worstKey = 0;
    // A QByteArray yields the five letters alone; looping over the bare literal would also send
    // its closing zero as a key. The word occurs in one of the four kinds of record, the memo.
    for (const char key : QByteArray("shift")) {
        timer.restart();
        QTest::keyClick(centre->searchBox(), key);
        paintNow(&window);
        worstKey = std::max(worstKey, milliseconds(timer));
    }
    report("search keystroke filtered and redrawn, worst", worstKey, "ms", 16);
    std::printf("  (%d cards match)\n", centre->model()->rowCount());
    centre->searchBox()->clear();
    paintNow(&window);
    // What the list holds, without what the allocator keeps of the replies' freed memory.
    malloc_trim(0);
    std::printf("  (after a second reply of 10,000 and the allocator's free pages returned: %.1f MB)\n",
                residentMegabytes() - emptyMegabytes);
    // The service client holds pointers to network and store, so it lets go of them before main
    // destroys both.
    releaseServices();
    return 0;
}
