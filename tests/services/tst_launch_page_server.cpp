/*
 * Checks that a page gets a loopback address of its own, is handed out for one GET and disappears
 * after its lifetime. The fetch helper turns a request into plain values, so the tests can tell a
 * refused request (404) from a port where nothing listens any more.
 */
#include "launch_page_server.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Fetched
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Stays 0 when no HTTP answer came, as with a refused connection.
    int status = 0;
    QByteArray type;
    QByteArray body;
};

Fetched fetch(const QUrl& address, const QByteArray& verb = "GET")
{
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    QNetworkReply* reply = network.sendCustomRequest(request, verb);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(5000);
    // All values are copied out here, because the reply belongs to the local network manager and
    // is gone once the function returns.
    Fetched fetched{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    reply->deleteLater();
    return fetched;
}

} // namespace

// The page an application's sign-in posts from, served once on loopback.
class TestLaunchPageServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void servesThePageExactlyOnce();
    void otherPathsAndVerbsGetNothing();
    void goneAfterItsLifetime();
};

void TestLaunchPageServer::servesThePageExactlyOnce()
{
    const QByteArray html = "<!DOCTYPE html><form method=\"post\" action=\"https://app/\"></form>";
    const QUrl address = LaunchPageServer::serve(html);
    QVERIFY(address.isValid());
    QCOMPARE(address.scheme(), QStringLiteral("http"));
    QVERIFY(QHostAddress(address.host()).isLoopback());
    // 32 random bytes in the path: nobody else on the machine can guess it.
    QVERIFY(address.path().size() >= 43);
    // Serving the same page again must give another address.
    QVERIFY(address != LaunchPageServer::serve(html));

    const Fetched first = fetch(address);
    QCOMPARE(first.error, QNetworkReply::NoError);
    QCOMPARE(first.status, 200);
    QVERIFY(first.type.startsWith("text/html"));
    QCOMPARE(first.body, html);
    const Fetched second = fetch(address);
    // A refused connection, not a 404: the listener itself has closed after delivering the page.
    QCOMPARE(second.error, QNetworkReply::ConnectionRefusedError);
}

void TestLaunchPageServer::otherPathsAndVerbsGetNothing()
{
    const QUrl address = LaunchPageServer::serve("<p>rahasia</p>");
    QUrl guessed = address;
    guessed.setPath(QStringLiteral("/"));
    const Fetched wrong = fetch(guessed);
    QCOMPARE(wrong.status, 404);
    QVERIFY(!wrong.body.contains("rahasia"));
    // Neither the wrong path nor the wrong verb may use up the single delivery, which the last
    // fetch confirms.
    QCOMPARE(fetch(address, "POST").status, 404);
    // The page is still there for the browser.
    QCOMPARE(fetch(address).body, QByteArray("<p>rahasia</p>"));
}

void TestLaunchPageServer::goneAfterItsLifetime()
{
    const QUrl address = LaunchPageServer::serve("<p>x</p>", std::chrono::milliseconds(100));
    // Waits well past the 100 ms lifetime, with the event loop running so that timers can fire.
    QTest::qWait(300);
    QCOMPARE(fetch(address).error, QNetworkReply::ConnectionRefusedError);
}

QTEST_GUILESS_MAIN(TestLaunchPageServer)
#include "tst_launch_page_server.moc"
