// How fast hub replies are decoded and checked, and the longest task a fetch gives the UI thread.
#include "api_service.h"
#include "async_task.h"
#include "hub_transport.h"
#include "off_thread.h"
#include "reply_check.h"
#include "task_timing.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <pthread.h>
#include <sched.h>
#include <utility>

namespace {

using Application = Bench::TaskTimingApplication<QCoreApplication>;

// A notification list of at least the given size, shaped like the hub's.
QByteArray notificationReply(qsizetype targetBytes)
{
    QJsonArray items;
    int count = 50;
    for (;;) {
        for (int id = int(items.size()) + 1; id <= count; ++id) {
            items.append(QJsonObject{
                {QStringLiteral("id"), id},
                {QStringLiteral("title"), QStringLiteral("Pengajuan PIT #%1 disetujui").arg(id)},
                {QStringLiteral("message"),
                 QStringLiteral("Pengajuan PIT Anda sebesar Rp 1.500.000 telah disetujui oleh Area Manager.")},
                {QStringLiteral("type"), QStringLiteral("helpdesk_request")},
                {QStringLiteral("is_read"), id % 3 == 0},
                {QStringLiteral("created_at"), QStringLiteral("2026-12-14T08:30:00+07:00")},
                {QStringLiteral("payload"), QJsonObject{{QStringLiteral("request_id"), id},
                                                        {QStringLiteral("status"), QStringLiteral("approved")}}},
            });
        }
        const QByteArray json =
            QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), items}})
                .toJson(QJsonDocument::Compact);
        if (json.size() >= targetBytes) {
            return json;
        }
        // The next count from the size per item so far, a little over.
        count = int(double(count) * double(targetBytes) / double(json.size())) + 1;
    }
}

QString sizeLabel(qsizetype bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1)
                                : QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 0);
}

void report(const char* what, double value, const char* unit, double goal, bool higherIsBetter)
{
    const bool met = higherIsBetter ? value >= goal : value <= goal;
    std::printf("  %-44s %10.2f %-5s (goal %s %.2f %s) %s\n", what, value, unit, higherIsBetter ? ">=" : "<=", goal,
                unit, met ? "met" : "MISSED");
}

// Decodes and checks the body in a loop on this thread.
void measureDecode(const QByteArray& body)
{
    const int rounds = std::max(7, int(200 * 1024 * 1024 / body.size()) / 10);
    // Each result is freed after its round's clock stopped: freeing a reply is its holder's cost. As
    // in the program, which holds one reply of a kind at a time, each round reuses the memory of the
    // one before; a first round outside the figures sets that memory up. The median round is
    // reported, so that another process taking the processor for a moment does not decide the figure.
    QList<qint64> roundNanoseconds;
    qsizetype members = 0;
    for (int i = 0; i <= rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QJsonObject result = ReplyCheck::handleResponse(ReplyCheck::parseBody(200, body));
        if (i > 0) {
            roundNanoseconds.append(timer.nsecsElapsed());
            members += result.size();
        }
    }
    std::sort(roundNanoseconds.begin(), roundNanoseconds.end());
    const double seconds = double(roundNanoseconds.at(roundNanoseconds.size() / 2)) * rounds / 1e9;
    std::printf("%s reply (%d rounds, %lld members)\n", qPrintable(sizeLabel(body.size())), rounds,
                static_cast<long long>(members));
    report("decode + handleResponse throughput", double(body.size()) * rounds / seconds / (1024 * 1024), "MB/s", 150,
           true);
    if (body.size() < 64 * 1024) {
        report("decode + handleResponse per reply", seconds * 1000 / rounds, "ms", 1, false);
    }
}

// Fetches the body five times through ApiService, the way a list refreshing its page would: the
// replies are kept, or each replaces the one before.
QCoro::Task<> fetchRepeatedly(TestHttpServer* server, QByteArray body, bool keep, bool* done)
{
    QList<QJsonObject> kept;
    QJsonObject shown;
    for (int i = 0; i < 5; ++i) {
        QMetaObject::invokeMethod(
            server, [server, body] { server->enqueue(ScriptedReply::json(200, body)); }, Qt::QueuedConnection);
        QCoro::Task<ApiReply> fetch = HubTransport::get(QStringLiteral("notifications"));
        QJsonObject reply = ReplyCheck::handleResponse(co_await std::move(fetch));
        if (keep) {
            kept.append(std::move(reply));
        } else {
            // As the screens do: the reply on show gives way, and a worker frees it.
            OffThread::release(std::exchange(shown, std::move(reply)));
        }
    }
    OffThread::release(std::move(shown));
    *done = true;
    // The kept replies are freed after the measurement: a task that starts once it is over.
    QTimer::singleShot(0, [kept = std::move(kept)] {});
}

struct FetchFigures
{
    double longestTask = 0;
    double longestTaskCpu = 0;
    double longestTaskQueued = 0;
    double longestAway = 0;
    double longestByClock = 0;
};

FetchFigures measureFetch(Application& app, TestHttpServer& server, const QByteArray& body, bool keep)
{
    bool done = false;
    QTimer::singleShot(0, [&] { AsyncTask::start(fetchRepeatedly(&server, body, keep, &done)); });
    FetchFigures figures;
    figures.longestTask = app.longestTaskUntil([&done] { return done; }, 120000);
    figures.longestTaskCpu = app.longestTaskCpu;
    figures.longestTaskQueued = app.longestTaskQueued;
    figures.longestAway = app.longestAway;
    figures.longestByClock = app.longestByClock;
    // Lets the kept replies go before the next measurement.
    app.longestTaskUntil([] { return false; }, 100);
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    std::printf("bench_reply_decode: hub reply decoding\n");

    // The server answers from its own thread so that its work is not a task of this one.
    QThread serverThread;
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    serverThread.start();
    TestHttpServer* serverPointer = nullptr;
    QMetaObject::invokeMethod(
        &serverContext, [&] { serverPointer = new TestHttpServer; }, Qt::BlockingQueuedConnection);
    TestHttpServer& server = *serverPointer;
    // The hub answers from another machine, whose work never takes a processor from the program. Its
    // stand-in here runs in the batch class, so that a socket waking it does not preempt the UI thread.
    QMetaObject::invokeMethod(
        &serverContext,
        [] {
            sched_param parameters{};
            pthread_setschedparam(pthread_self(), SCHED_BATCH, &parameters);
        },
        Qt::BlockingQueuedConnection);
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    ApiService::Environment environment;
    environment.baseAddress = server.baseUrl();
    environment.network = &network;
    environment.credentials = &store;
    ApiService::configure(environment);

    // The bodies are made first. Making one leaves thousands of small blocks freed on this thread,
    // which the allocator sorts out at the next large allocation; that is work of this benchmark and
    // must not fall into a measured task.
    const QList<qsizetype> sizes{20 * 1024, 2 * 1024 * 1024, 10 * 1024 * 1024};
    QList<QByteArray> bodies;
    for (const qsizetype size : sizes) {
        bodies.append(notificationReply(size));
    }

    // The first request also starts the network machinery; it is not what is measured.
    measureFetch(app, server, notificationReply(1024), true);

    QList<FetchFigures> kept;
    QList<FetchFigures> replaced;
    // Fetches first: the decode loops below keep the thread busy and would spill into them.
    for (const QByteArray& body : std::as_const(bodies)) {
        kept.append(measureFetch(app, server, body, true));
        replaced.append(measureFetch(app, server, body, false));
    }
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        measureDecode(bodies[i]);
        report("longest UI thread task while fetching", kept[i].longestTask, "ms", 4, false);
        report("... while each reply replaces the one before", replaced[i].longestTask, "ms", 4, false);
        const FetchFigures& longer = kept[i].longestTask >= replaced[i].longestTask ? kept[i] : replaced[i];
        std::printf("    of the longer of the two, the thread ran %.2f ms and waited %.2f ms for a processor\n",
                    longer.longestTaskCpu, longer.longestTaskQueued);
        std::printf("    (for reference: by the clock alone the longest task took %.2f ms; the machine's host held\n"
                    "    the processor for up to %.2f ms of a task, in which no thread of this system ran)\n",
                    std::max(kept[i].longestByClock, replaced[i].longestByClock),
                    std::max(kept[i].longestAway, replaced[i].longestAway));
    }

    ApiService::configure({});
    QMetaObject::invokeMethod(
        serverPointer, [serverPointer] { delete serverPointer; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
