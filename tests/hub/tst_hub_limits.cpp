#include "hub_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// What the substitute hub holds against misuse: sign-in limits, slow hashing, oversized or stalled
// requests, and credentials that must not last for ever.
class TestHubLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the first test, and a failure in it keeps the tests from
    // running.
    void initTestCase();

    void failuresCountPerAccount();
    void unknownIdentifiersCountAsTyped();
    void longIdentifiersAreNotKept();
    void passwordChecksDoNotHoldUpOthers();
    void unknownAccountsTakeAsLongAsKnownOnes();
    void wrongCurrentPasswordsAreLimited();
    void oversizedBodiesAreRefusedBeforeReading_data();
    void oversizedBodiesAreRefusedBeforeReading();
    void uploadsUpToTheLimitReachTheHandler();
    void stalledRequestsAreClosed();
    void sessionsExpireUnlessUsed();
    void launchTicketsAreOneTimeAndShortLived();

private:
    // A status of 0 means that no HTTP answer arrived. The JSON object is empty when the body is
    // not a JSON object, and the raw body is kept for pages in HTML.
    struct Reply
    {
        int status = 0;
        QJsonObject json;
        QByteArray body;
    };
    // An empty token sends no Authorization header at all, as for signing in.
    Reply fetch(const QUrl& url, const QByteArray& method, const QByteArray& body = {}, const QByteArray& token = {},
                const QByteArray& contentType = "application/json");
    // A request to the API of the hub shared by the tests.
    Reply send(const QByteArray& method, const QString& path, const QByteArray& body = {}, const QByteArray& token = {},
               const QByteArray& contentType = "application/json");
    Reply signIn(const HubProcess& hub, const QString& identifier, const QString& password);
    Reply signIn(const QString& identifier, const QString& password) { return signIn(m_hub, identifier, password); }
    // Signs in with the account's right password and gives the bearer token, or an empty array if
    // the sign-in was refused. Each call is a new sign-in and so opens a session of its own.
    QByteArray tokenOf(const HubProcess& hub, const QString& email);
    // Resident memory of the hub in kB.
    qint64 hubMemory() const;

    // Lives as long as the test object, so attempts counted in one test still count in the next.
    HubProcess m_hub;
    QNetworkAccessManager m_network;
};

void TestHubLimits::initTestCase()
{
#ifdef __SANITIZE_ADDRESS__
    // The hub's resident memory is measured: AddressSanitizer's quarantine would keep what it freed.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=0");
#endif
    QVERIFY(m_hub.start({QStringLiteral("--stall-timeout"), QStringLiteral("1")}));
}

TestHubLimits::Reply TestHubLimits::fetch(const QUrl& url, const QByteArray& method, const QByteArray& body,
                                          const QByteArray& token, const QByteArray& contentType)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token);
    }
    // Takes the verb as text, so GET, POST and PUT share one path, and a body can go with each.
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    // The spy may be attached after sending, since the reply reports its end from the event loop
    // and that runs only inside wait. Error statuses such as 422 end with the same signal.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(30000);
    Reply result;
    // With no answer the attribute is an invalid variant, which toInt turns into 0, so a timeout
    // fails the status comparison instead of passing unnoticed.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.json = QJsonDocument::fromJson(result.body).object();
    // Replies belong to the caller; without this they would pile up under m_network until the end
    // of the run.
    reply->deleteLater();
    return result;
}

TestHubLimits::Reply TestHubLimits::send(const QByteArray& method, const QString& path, const QByteArray& body,
                                         const QByteArray& token, const QByteArray& contentType)
{
    return fetch(QUrl(m_hub.baseUrl() + path), method, body, token, contentType);
}

TestHubLimits::Reply TestHubLimits::signIn(const HubProcess& hub, const QString& identifier, const QString& password)
{
    return fetch(
        QUrl(hub.baseUrl() + QStringLiteral("/login")), "POST",
        QJsonDocument(QJsonObject{{QStringLiteral("login"), identifier}, {QStringLiteral("password"), password}})
            .toJson());
}

QByteArray TestHubLimits::tokenOf(const HubProcess& hub, const QString& email)
{
    // A refused sign-in has no token field, and the missing value falls through these conversions
    // as an empty string.
    return signIn(hub, email, hub.password(email)).json.value(QStringLiteral("token")).toString().toLatin1();
}

qint64 TestHubLimits::hubMemory() const
{
    // Linux only. A status line such as "VmRSS: 51200 kB" gives 51200; a file that cannot be
    // opened gives -1, and a text without that line gives 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(m_hub.processId()));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+)"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

void TestHubLimits::failuresCountPerAccount()
{
    // E-mail, NIK and phone of one account share its five attempts.
    const QString email = QStringLiteral("trainer@sarvento.co.id");
    // Five attempts under four spellings, the NIK twice. Counted per spelling, none would come
    // near the limit; counted per account, they use it up.
    const QStringList identifiers{email, QStringLiteral("SRV0005"), QStringLiteral("081200000005"),
                                  QStringLiteral("TRAINER@sarvento.co.id"), QStringLiteral("SRV0005")};
    for (const QString& identifier : identifiers) {
        QCOMPARE(signIn(identifier, QStringLiteral("salah-sekali")).status, 422);
    }
    // The password is right this time and still gets 429, so the limit is applied whatever the
    // password. Two spellings are tried to show that the whole account is held.
    for (const QString& identifier : {QStringLiteral("081200000005"), email}) {
        const Reply refused = signIn(identifier, m_hub.password(email));
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Terlalu banyak percobaan login. Coba lagi dalam beberapa menit."));
    }
    // Another account is not touched by it.
    QCOMPARE(signIn(QStringLiteral("SRV0004"), m_hub.password(QStringLiteral("trainee@sarvento.co.id"))).status, 200);
}

void TestHubLimits::unknownIdentifiersCountAsTyped()
{
    // The spellings differ only in letter case and in spaces, one of them inside the name. All
    // five must fall on the same counter although no account stands behind it.
    const QStringList spellings{QStringLiteral("Nobody@Example.com"), QStringLiteral("nobody@example.com"),
                                QStringLiteral(" NOBODY@example.com "), QStringLiteral("nobody @example.com"),
                                QStringLiteral("nobody@EXAMPLE.com")};
    for (const QString& identifier : spellings) {
        const Reply refused = signIn(identifier, QStringLiteral("tebakan"));
        // The answer is still the ordinary refusal, whose text leaves open whether the identifier
        // or the password was wrong.
        QCOMPARE(refused.status, 422);
        QCOMPARE(refused.json.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Email / NIK / No HP atau password salah."));
    }
    // The sixth attempt uses yet another mix of case and is over the limit. The different name on
    // the next line starts from its own count.
    QCOMPARE(signIn(QStringLiteral("NoBody@example.com"), QStringLiteral("tebakan")).status, 429);
    QCOMPARE(signIn(QStringLiteral("somebody@example.com"), QStringLiteral("tebakan")).status, 422);
}

void TestHubLimits::longIdentifiersAreNotKept()
{
#ifndef Q_OS_LINUX
    // Returns from the test, so on other systems nothing below runs.
    QSKIP("reads the hub's memory from /proc");
#endif
    // Warm up the paths first, so that what is measured is what stays.
    QCOMPARE(signIn(QString(1024 * 1024, u'a'), QStringLiteral("x")).status, 422);
    const qint64 before = hubMemory();
    // Rules out both failure values of hubMemory, -1 and 0, which would make the growth below
    // meaningless.
    QVERIFY(before > 0);
    // Each identifier must be new, or a hub that keeps them would store just one. The letters run
    // from b to u and then repeat, and the appended number keeps the repeats apart: rounds 0 and
    // 20 both use b but end in 0 and 20.
    for (int i = 0; i < 40; ++i) {
        const Reply refused =
            signIn(QString(1024 * 1024, QChar(u'b' + i % 20)) + QString::number(i), QStringLiteral("x"));
        QCOMPARE(refused.status, 422);
    }
    // Kept, forty identifiers of a megabyte would hold at least 80 MB.
    const qint64 grown = hubMemory() - before;
    // The bound is 40 MB, half of what kept UTF-16 text would need, which leaves room for ordinary
    // growth of the process.
    QVERIFY2(grown < 40 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grown)));
}

void TestHubLimits::passwordChecksDoNotHoldUpOthers()
{
    // Fetched before the burst, because signing in costs a password check as well and would queue
    // up with the others.
    const QByteArray token = tokenOf(m_hub, QStringLiteral("staff@sarvento.co.id"));
    QVERIFY(!token.isEmpty());
    // Six wrong passwords of six accounts at once: each check costs a slow hash.
    const QStringList accounts{QStringLiteral("staff@sarvento.co.id"),     QStringLiteral("leader@sarvento.co.id"),
                               QStringLiteral("hrd@sarvento.co.id"),       QStringLiteral("trainee@sarvento.co.id"),
                               QStringLiteral("evaluator@sarvento.co.id"), QStringLiteral("inactive@sarvento.co.id")};
    int answered = 0;
    QList<QNetworkReply*> replies;
    // Posting returns at once, so all six requests are under way together. The wrong password also
    // uses up one of the five attempts of each account here.
    for (const QString& email : accounts) {
        QNetworkRequest request(QUrl(m_hub.baseUrl() + QStringLiteral("/login")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = m_network.post(
            request,
            QJsonDocument(QJsonObject{{QStringLiteral("login"), email}, {QStringLiteral("password"), "x"}}).toJson());
        connect(reply, &QNetworkReply::finished, this, [&answered] { ++answered; });
        replies.append(reply);
    }
    // Runs the event loop so that the sign-ins actually leave and reach the hub before the next
    // request does.
    QTest::qWait(100);
    // Meanwhile another user asks who is signed in, over a connection of its own.
    QNetworkAccessManager other;
    // A separate manager matters because Qt opens at most six connections to one host per manager.
    // A seventh request on m_network would wait in the client, and the test would measure that
    // queue instead of the hub.
    QNetworkRequest me(QUrl(m_hub.baseUrl() + QStringLiteral("/me")));
    me.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* current = other.get(me);
    // Stays -1 until the current-user reply arrives, then holds how many sign-ins had been
    // answered by then. Zero is a valid and good result, so it cannot stand for "not yet".
    int answeredBeforeMe = -1;
    connect(current, &QNetworkReply::finished, this, [&] { answeredBeforeMe = answered; });
    QTRY_VERIFY_WITH_TIMEOUT(answeredBeforeMe >= 0, 30000);
    QCOMPARE(current->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Up to five answered sign-ins pass; six would mean that the request stood behind the whole
    // burst.
    QVERIFY2(answeredBeforeMe < accounts.size(), "the current-user request waited for every password check before it");
    // The lambdas above hold references to local variables, so every reply has to finish before
    // this function returns.
    QTRY_COMPARE_WITH_TIMEOUT(answered, int(accounts.size()), 30000);
    for (QNetworkReply* reply : std::as_const(replies)) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 422);
        reply->deleteLater();
    }
    current->deleteLater();
}

// Compares only durations. The answers must therefore be ordinary refusals: the leader has one
// failure from the burst before and gets three here, four in all and still under the limit of
// five. Adding rounds would time the 429 answer instead.
void TestHubLimits::unknownAccountsTakeAsLongAsKnownOnes()
{
    const auto fastest = [&](const QString& identifier) {
        qint64 best = std::numeric_limits<qint64>::max();
        // The shortest of three runs is the one least disturbed by other load on the machine.
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            signIn(identifier, QStringLiteral("tidak-cocok"));
            best = std::min(best, timer.nsecsElapsed());
        }
        return best;
    };
    const qint64 known = fastest(QStringLiteral("leader@sarvento.co.id"));
    // The check below asks for at least three tenths of the known account's time: if that takes
    // 100 ms, the unknown one must take 30 ms or more. The wide margin keeps normal variation from
    // failing the test.
    const qint64 unknown = fastest(QStringLiteral("bukan-siapa-siapa@sarvento.co.id"));
    // A refusal without a hash would be a hundred times faster.
    QVERIFY2(unknown * 10 >= known * 3,
             qPrintable(QStringLiteral("known %1 ms, unknown %2 ms").arg(known / 1000000).arg(unknown / 1000000)));
}

void TestHubLimits::wrongCurrentPasswordsAreLimited()
{
    const QString email = QStringLiteral("evaluator@sarvento.co.id");
    const QByteArray token = tokenOf(m_hub, email);
    QVERIFY(!token.isEmpty());
    // The new password and its confirmation agree, so the current password is the only thing wrong
    // with these requests.
    const auto change = [&](const QString& current) {
        return send("PUT", QStringLiteral("/profile/password"),
                    QJsonDocument(QJsonObject{{QStringLiteral("current_password"), current},
                                              {QStringLiteral("password"), QStringLiteral("Baru12345")},
                                              {QStringLiteral("password_confirmation"), QStringLiteral("Baru12345")}})
                        .toJson(),
                    token);
    };
    // Uses up the five attempts, each with a different guess and each answered as a plain mistake.
    for (int i = 0; i < 5; ++i) {
        const Reply wrong = change(QStringLiteral("tebakan-%1").arg(i));
        QCOMPARE(wrong.status, 422);
        QCOMPARE(wrong.json.value(QStringLiteral("message")).toString(), QStringLiteral("Password saat ini salah."));
    }
    // The right current password comes sixth and is refused, so nothing may change. The sign-in at
    // the end shows that the old password still holds, and that failures counted here do not lock
    // the account out of signing in.
    const Reply limited = change(m_hub.password(email));
    QCOMPARE(limited.status, 429);
    QCOMPARE(limited.json.value(QStringLiteral("message")).toString(),
             QStringLiteral("Terlalu banyak percobaan. Coba lagi dalam beberapa menit."));
    // The password is what it was.
    QCOMPARE(signIn(email, m_hub.password(email)).status, 200);
}

void TestHubLimits::oversizedBodiesAreRefusedBeforeReading_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("chunked");
    // The header announces 500 MB, while the test sends 40 MB at most. An answer can then only
    // rest on the announced length, not on a body that has fully arrived.
    QTest::newRow("declared length") << QByteArray("Content-Length: 524288000\r\n") << false;
    // No length is announced here, so the hub has to count what comes in.
    QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << true;
}

void TestHubLimits::oversizedBodiesAreRefusedBeforeReading()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, chunked);
    QTcpSocket socket;
    const QUrl base(m_hub.baseUrl());
    socket.connectToHost(base.host(), quint16(base.port()));
    QVERIFY(socket.waitForConnected(5000));
    // The empty line after the headers ends them, and everything written later is body.
    socket.write("POST /api/mobile/logout HTTP/1.1\r\nHost: hub\r\nContent-Type: application/json\r\n" + header +
                 "\r\n");
    // Send up to 40 MB, more than any request may hold; the hub must answer and close long before.
    const QByteArray piece(1024 * 1024, 'x');
    qint64 sent = 0;
    // Stops as soon as the hub answers or hangs up; the 40 MB are only the upper bound.
    while (sent < 40 * 1024 * 1024 && socket.state() == QAbstractSocket::ConnectedState &&
           socket.bytesAvailable() == 0) {
        // A chunk is its size in hex, a line break, the data and another line break; 1048576 bytes
        // are written as 100000. The closing chunk of size zero is never sent, so the body stays
        // unfinished.
        socket.write(chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece);
        socket.waitForBytesWritten(2000);
        // No event loop runs in this loop, so the socket notices an answer or a close only through
        // these waits.
        socket.waitForReadyRead(10);
        sent += piece.size();
    }
    // The answer may still be on its way when the last piece has been written.
    QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0 || socket.state() != QAbstractSocket::ConnectedState, 5000);
    const QByteArray answer = socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.left(200).constData());
    QVERIFY(answer.contains("Ukuran data terlalu besar."));
    // After answering, the hub must also drop the connection, as the rest of the body would
    // otherwise still be coming in on it.
    QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, 10000);
}

void TestHubLimits::uploadsUpToTheLimitReachTheHandler()
{
    // Twelve megabytes is more than a file may be, and far less than a request: the hub's own rule answers.
    const QByteArray token = tokenOf(m_hub, QStringLiteral("trainee@sarvento.co.id"));
    // Must be the same text in the body and in the Content-Type header, or the hub cannot find the
    // parts.
    const QByteArray boundary = "sarvento-batas";
    // Three ordinary form fields come first, then the file. It starts with the PNG signature and
    // claims to be a PNG, so that its size is left as the reason for refusal; the filler behind it
    // is no real image.
    QByteArray body = "--" + boundary +
                      "\r\nContent-Disposition: form-data; name=\"kasbon_product_master_id\"\r\n\r\n1\r\n--" +
                      boundary + "\r\nContent-Disposition: form-data; name=\"qty\"\r\n\r\n1\r\n--" + boundary +
                      "\r\nContent-Disposition: form-data; name=\"installment_months\"\r\n\r\n3\r\n--" + boundary +
                      "\r\nContent-Disposition: form-data; name=\"photo_product\"; filename=\"besar.png\"\r\n"
                      "Content-Type: image/png\r\n\r\n\x89PNG\r\n\x1a\n" +
                      QByteArray(12 * 1024 * 1024, 'p') + "\r\n--" + boundary + "--\r\n";
    const Reply reply = send("POST", QStringLiteral("/helpdesk/requests/kasbon-product"), body, token,
                             "multipart/form-data; boundary=" + boundary);
    // The status tells the two limits apart: 413 is the answer to a request too large to read, 422
    // comes from the form's own rule of 10 MB per file.
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.json.value(QStringLiteral("message")).toString(), QStringLiteral("Ukuran file maksimal 10 MB."));
}

void TestHubLimits::stalledRequestsAreClosed()
{
    QTcpSocket socket;
    const QUrl base(m_hub.baseUrl());
    socket.connectToHost(base.host(), quint16(base.port()));
    QVERIFY(socket.waitForConnected(5000));
    // Announces 100 bytes and sends 9 of them, so the hub is left waiting for 91 that never come.
    socket.write("POST /api/mobile/login HTTP/1.1\r\nHost: hub\r\nContent-Length: 100\r\n\r\n{\"login\":");
    QVERIFY(socket.waitForBytesWritten(2000));
    // The hub here gives a request one second of silence.
    QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, 10000);
}

void TestHubLimits::sessionsExpireUnlessUsed()
{
    HubProcess hub;
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    // Moves the clock by stopping the hub and starting it again with a later fixed time. Sessions
    // opened on day 0 have to survive these restarts for the test to mean anything.
    const auto at = [&](int days) {
        hub.stop();
        return hub.start({QStringLiteral("--fixed-time"), start.addDays(days).toString(Qt::ISODate)});
    };
    QVERIFY(at(0));
    // Asking is itself a use of the session and starts its thirty days anew, so the days on which
    // this is called matter.
    const auto me = [&](const QByteArray& token) {
        return fetch(QUrl(hub.baseUrl() + QStringLiteral("/me")), "GET", {}, token).status;
    };
    const auto tokenAt = [&] { return tokenOf(hub, QStringLiteral("staff@sarvento.co.id")); };
    // Two sessions of the same account, so that using the first must not keep the second alive.
    const QByteArray used = tokenAt();
    const QByteArray idle = tokenAt();
    QVERIFY(!used.isEmpty() && !idle.isEmpty());
    // Used every four weeks, a session lives on; left alone for more than thirty days, it ends.
    QVERIFY(at(28));
    // Last use was 28 days ago, within the thirty. This call renews the session, which is why it
    // still works on day 56, though it was opened more than thirty days before.
    QCOMPARE(me(used), 200);
    QVERIFY(at(56));
    QCOMPARE(me(used), 200);
    // Untouched since day 0, which makes 56 days.
    QCOMPARE(me(idle), 401);
    // Day 87 is 31 days after the last use on day 56, one more than allowed.
    QVERIFY(at(87));
    QCOMPARE(me(used), 401);
}

void TestHubLimits::launchTicketsAreOneTimeAndShortLived()
{
    HubProcess hub;
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
    QVERIFY(hub.start({QStringLiteral("--fixed-time"), start.toString(Qt::ISODate)}));
    const QByteArray token = tokenOf(hub, QStringLiteral("trainee@sarvento.co.id"));
    QVERIFY(!token.isEmpty());
    // Asks the API to launch an application and picks the ticket out of the HTML form it returns.
    // A refused launch gives an empty string.
    const auto ticketFor = [&](const QString& slug) {
        const QString html = fetch(QUrl(hub.baseUrl() + QStringLiteral("/apps/%1/launch").arg(slug)), "POST", {}, token)
                                 .json.value(QStringLiteral("html"))
                                 .toString();
        static const QRegularExpression value(QStringLiteral("name=\"sso_ticket\" value=\"([^\"]+)\""));
        return value.match(html).captured(1);
    };
    // Plays the browser that submits the form. No bearer token goes along, so the ticket alone has
    // to identify the user.
    const auto open = [&](const QString& slug, const QString& ticket) {
        // The demo applications lie outside the API, so its path is cut off the base URL first.
        const QString site = hub.baseUrl().chopped(QStringLiteral("/api/mobile").size());
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("sso_ticket"), ticket);
        const Reply reply =
            fetch(QUrl(site + QStringLiteral("/demo-apps/") + slug), "POST",
                  form.toString(QUrl::FullyEncoded).toLatin1(), {}, "application/x-www-form-urlencoded");
        return std::pair{reply.status, QString::fromUtf8(reply.body)};
    };

    const QString ticket = ticketFor(QStringLiteral("perpustakaan"));
    QVERIFY(!ticket.isEmpty());
    // Another application does not take it; its own does once, and only once.
    QCOMPARE(open(QStringLiteral("payroll"), ticket).first, 403);
    // The failed try at the other application came first and must not have used the ticket up.
    const auto [status, page] = open(QStringLiteral("perpustakaan"), ticket);
    QCOMPARE(status, 200);
    // The page greets the account by name, which shows that the ticket carried the identity
    // across.
    QVERIFY(page.contains(QStringLiteral("Masuk sebagai Dewi Lestari.")));
    QCOMPARE(open(QStringLiteral("perpustakaan"), ticket).first, 403);
    // Without a ticket, the page of a ticket application stays shut.
    QCOMPARE(open(QStringLiteral("perpustakaan"), QString()).first, 403);

    // A ticket left for more than a minute is worthless.
    const QString late = ticketFor(QStringLiteral("perpustakaan"));
    hub.stop();
    // The clock stands still while a hub runs, so the late ticket was issued exactly at the start
    // time and is now 61 seconds old, however fast the test runs.
    QVERIFY(hub.start({QStringLiteral("--fixed-time"), start.addSecs(61).toString(Qt::ISODate)}));
    QCOMPARE(open(QStringLiteral("perpustakaan"), late).first, 403);

    // A genuine ticket of an account outside the application's roles is refused: the trainer has no payroll.
    QFile key(QDir(hub.dataPath()).filePath(QStringLiteral("secret.key")));
    QVERIFY(key.open(QIODevice::ReadOnly));
    // The key file holds hex text, while the signature is made with the bytes it stands for.
    const QByteArray secret = QByteArray::fromHex(key.readAll().trimmed());
    // Equals the hub's present fixed time, so neither handmade ticket can be refused for its age.
    const QByteArray issued = QByteArray::number(start.addSecs(61).toSecsSinceEpoch());
    // Each ticket is good for one use, so the two made here carry different nonces.
    const QByteArray nonce = "0123456789abcdef0123456789abcdef";
    const QByteArray trainer = "5";
    // Signs "sso/payroll/5/", the issue time and the nonce with HMAC-SHA256. The ticket itself is
    // account, time, nonce and signature joined by dots; the application is part of the signed
    // text only. Changing this layout in the hub means changing it here too, or the refusal below
    // would come from a bad signature.
    const QByteArray signature = QMessageAuthenticationCode::hash("sso/payroll/" + trainer + '/' + issued + '/' + nonce,
                                                                  secret, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QCOMPARE(
        open(QStringLiteral("payroll"), QString::fromLatin1(trainer + '.' + issued + '.' + nonce + '.' + signature))
            .first,
        403);
    // The same made for the staff member is taken, which shows the refusal above was the role's.
    const QByteArray staff = "1";
    const QByteArray staffNonce = "fedcba9876543210fedcba9876543210";
    const QByteArray staffSignature =
        QMessageAuthenticationCode::hash("sso/payroll/" + staff + '/' + issued + '/' + staffNonce, secret,
                                         QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // Key, time and layout are the same as for the trainer, so a mistake in building the tickets
    // would show here as a refusal.
    QCOMPARE(open(QStringLiteral("payroll"),
                  QString::fromLatin1(staff + '.' + issued + '.' + staffNonce + '.' + staffSignature))
                 .first,
             200);
}

// Even without a GUI this sets up an application object, which the network classes and the waiting
// macros need for their event loop.
QTEST_GUILESS_MAIN(TestHubLimits)
#include "tst_hub_limits.moc"
