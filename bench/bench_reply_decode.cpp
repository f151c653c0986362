// How fast hub replies are decoded and checked, and how long a reply blocks the UI thread.
#include "api_service.h"
#include "reply_check.h"
#include "test_credential_stores.h"
#include "test_http_server.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// A notification list of about the given size, shaped like the hub's.
QByteArray notificationReply(qsizetype targetBytes)
{
    QJsonArray items;
    QByteArray json;
    const int batch = 50;
    for (int id = 1;; id += batch) {
        for (int i = id; i < id + batch; ++i) {
            items.append(QJsonObject{
                {QStringLiteral("id"), i},
                {QStringLiteral("title"), QStringLiteral("Pengajuan PIT #%1 disetujui").arg(i)},
                {QStringLiteral("message"),
                 QStringLiteral("Pengajuan PIT Anda sebesar Rp 1.500.000 telah disetujui oleh Area Manager.")},
                {QStringLiteral("type"), QStringLiteral("helpdesk_request")},
                {QStringLiteral("is_read"), i % 3 == 0},
                {QStringLiteral("created_at"), QStringLiteral("2026-12-14T08:30:00+07:00")},
                {QStringLiteral("payload"), QJsonObject{{QStringLiteral("request_id"), i},
                                                        {QStringLiteral("status"), QStringLiteral("approved")}}},
            });
        }
        json = QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), items}})
                   .toJson(QJsonDocument::Compact);
        if (json.size() >= targetBytes) {
            return json;
        }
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
    const int rounds = std::max(3, int(200 * 1024 * 1024 / body.size()) / 10);
    // The results are freed after the clock stops: freeing a reply is its holder's cost.
    QList<QJsonObject> results;
    results.reserve(rounds);
    QElapsedTimer timer;
    timer.start();
    qsizetype members = 0;
    for (int i = 0; i < rounds; ++i) {
        results.append(ReplyCheck::handleResponse(ReplyCheck::parseBody(200, body)));
        members += results.last().size();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    results.clear();
    std::printf("%s reply (%d rounds, %lld members)\n", qPrintable(sizeLabel(body.size())), rounds,
                static_cast<long long>(members));
    report("decode + handleResponse throughput", double(body.size()) * rounds / seconds / (1024 * 1024), "MB/s", 150,
           true);
    if (body.size() < 64 * 1024) {
        report("decode + handleResponse per reply", seconds * 1000 / rounds, "ms", 1, false);
    }
}

// The longest gap between the ticks of a 1 ms timer on this thread, less the tick itself.
class StallWatch
{
public:
    StallWatch()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_worst = std::max(m_worst, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_ticker.start(1);
    }
    double worstMs()
    {
        m_ticker.stop();
        return double(m_worst) / 1e6 - 1.0;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// Fetches the body through ApiService while the watch looks for stalls of the event loop.
QCoro::Task<double> measureStall(TestHttpServer& server, QByteArray body)
{
    StallWatch watch;
    // The replies are kept until the measurement ends: freeing them is the holder's cost, not the fetch's.
    QList<QJsonObject> kept;
    for (int i = 0; i < 5; ++i) {
        QMetaObject::invokeMethod(
            &server, [&server, body] { server.enqueue(ScriptedReply::json(200, body)); }, Qt::QueuedConnection);
        kept.append(ApiService::handleResponse(co_await ApiService::get(QStringLiteral("notifications"))));
    }
    co_return watch.worstMs();
}

// The same watch over an event loop with nothing to do: how much of a stall this machine adds by
// itself (scheduling, other processes), to read the figures above against.
QCoro::Task<double> measureIdleFloor()
{
    StallWatch watch;
    QTimer done;
    done.setSingleShot(true);
    done.start(1000);
    co_await qCoro(&done).waitForTimeout();
    co_return watch.worstMs();
}

QCoro::Task<> runAll(TestHttpServer* server)
{
    // The first request also starts the network machinery; it is not what is measured.
    co_await ApiService::get(QStringLiteral("warm-up"));
    const QList<qsizetype> sizes{20 * 1024, 2 * 1024 * 1024, 10 * 1024 * 1024};
    QList<QByteArray> bodies;
    QList<double> stalls;
    // Stalls first: the decode loops below keep the thread busy and would spill into them.
    for (const qsizetype size : sizes) {
        bodies.append(notificationReply(size));
        stalls.append(co_await measureStall(*server, bodies.last()));
    }
    const double floor = co_await measureIdleFloor();
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        measureDecode(bodies[i]);
        report("longest UI thread stall while fetching", stalls[i], "ms", 4, false);
    }
    std::printf("  %-44s %10.2f ms    (this machine, for reference)\n", "longest stall of an idle event loop", floor);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("bench_reply_decode: hub reply decoding\n");

    // The server answers from its own thread so that its work does not count as a stall here.
    QThread serverThread;
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    serverThread.start();
    TestHttpServer* serverPointer = nullptr;
    QMetaObject::invokeMethod(
        &serverContext, [&] { serverPointer = new TestHttpServer; }, Qt::BlockingQueuedConnection);
    TestHttpServer& server = *serverPointer;
    QNetworkAccessManager network;
    MemoryCredentialStore store;
    ApiService::Environment environment;
    environment.baseAddress = server.baseUrl();
    environment.network = &network;
    environment.credentials = &store;
    ApiService::configure(environment);

    QTimer::singleShot(0, [&] { QCoro::connect(runAll(&server), &app, [] { QCoreApplication::quit(); }); });
    app.exec();
    ApiService::configure({});
    QMetaObject::invokeMethod(
        serverPointer, [serverPointer] { delete serverPointer; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
