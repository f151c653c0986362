/*
 * Starts a hub as a separate process and checks its answers, mostly through ApiService and, where
 * the status code or the exact body matters, through hand-built requests. One hub and one fixed
 * clock serve the whole run, so requests, notifications and passwords changed by one test are
 * still there for the next. Before a test the service gets a fresh network manager and credential
 * store; signing in then sets the account under which the following calls run, until the next
 * sign-in. Workflow tests therefore switch accounts again and again to move one request along. The
 * fault and HTTPS tests start a hub of their own and point the service at that instead.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "hub_process.h"
#include "hub_transport.h"
#include "json_reader.h"
#include "reply_check.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>

// The substitute hub's own rules, over HTTP through the real service client.
class TestHubRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests and skips them all if it fails, while init() and
    // cleanup() run around every test function and every data row. The tests run in the order they
    // are declared here.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs this with the slot of the same name without the suffix: it fills the table,
    // and the other slot then runs once for each row.
    void refusalsAreJsonInTheUsualShape_data();
    void refusalsAreJsonInTheUsualShape();
    void inactiveAccountIsRefused();
    void pitGoesThroughTheApprovalChain();
    void requesterWithoutAreaManagerIsDecidedByHrd();
    void deductionMustFitTheApprovedAmount();
    void hrdStartsFromTheAreaManagersFigures();
    void rejectionEndsARequestWithItsNote();
    void kasbonHasItsOwnChain();
    void uploadsAreChecked();
    void attendanceQrIsSignedAndExpires();
    void quizIsScoredAndViolationsCounted();
    void desktopFeedFollowsTheCursor();
    void meetingCheckIn();
    void applicationsFollowTheRole();
    void passwordChange();
    void dataSurvivesARestart();
    void faultModeAnswers503ThenRecovers();
    void faultModeDropsTheConnection();
    void servesHttps();

private:
    // An empty password stands for the one the hub gave the account, so this helper cannot be used
    // to try an empty password on purpose.
    void signIn(const QString& email, const QString& password = {});
    // A request outside the client: status and decoded body.
    std::pair<int, QJsonObject> raw(const QByteArray& method, const QString& path, const QByteArray& body = {},
                                    const QByteArray& contentType = "application/json");
    // Builds the attendance code the hub should show for a session at a given moment, so that
    // tests can make older codes that are correctly signed.
    QString sessionQr(qint64 sessionId, const QDateTime& at) const;

    // Shared by the whole run. Tests look for their own record by id or compare with a count taken
    // beforehand, since the hub also holds demo data and what earlier tests left.
    HubProcess m_hub;
    // The moment the hub is told to take as now. Tests derive "today" and the QR periods from this
    // value and not from the real clock.
    QDateTime m_now;
    // The service is handed a plain pointer to this manager, so it must be pointed elsewhere
    // around the time the manager is destroyed or replaced. raw() and the download checks send
    // through it as well.
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Replaced for each test, so no test starts with the session of the one before. The restart
    // test passes the same store to the service again to carry its session over.
    std::unique_ptr<MemoryCredentialStore> m_store;
};

void TestHubRules::initTestCase()
{
    // Ten in the morning today, in local time. A real clock could cross a 30-second QR period
    // between two calls, or fall outside the attendance window that the attendance test expects to
    // be open.
    m_now = QDateTime(QDate::currentDate(), QTime(10, 0));
    QVERIFY(m_hub.start({QStringLiteral("--fixed-time"), m_now.toString(Qt::ISODate)}));
}

void TestHubRules::init()
{
    // The manager and the store must exist before the service is configured with their pointers.
    // Replacing the old store here is harmless to the service, because cleanup() has already cut
    // it loose.
    m_network = std::make_unique<QNetworkAccessManager>();
    m_store = std::make_unique<MemoryCredentialStore>();
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
}

void TestHubRules::cleanup()
{
    // The service lets go of the manager first; in the other order it would for a moment hold a
    // pointer to a destroyed object.
    ApiService::configure({});
    m_network.reset();
}

void TestHubRules::signIn(const QString& email, const QString& password)
{
    // The previous account's session is dropped before the login, so that the new sign-in does not
    // start out under the old account.
    runSync(ApiService::clearLocalSession());
    runSync(ApiService::login(email, password.isEmpty() ? m_hub.password(email) : password));
}

// Sends what the service client would not: unknown paths, wrong methods, broken JSON and number
// texts chosen to the digit. The path is appended to the hub's base URL, so it starts with a slash
// and leaves out the API prefix.
std::pair<int, QJsonObject> TestHubRules::raw(const QByteArray& method, const QString& path, const QByteArray& body,
                                              const QByteArray& contentType)
{
    QNetworkRequest request(QUrl(m_hub.baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // The request runs as whoever is signed in at that moment. With nobody signed in no
    // Authorization header goes out, which is what the "no token" row depends on.
    if (const std::optional<QString> token = runSync(ApiService::token())) {
        request.setRawHeader("Authorization", "Bearer " + token->toLatin1());
    }
    QNetworkReply* reply = m_network->sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Waiting runs the event loop, without which the reply would never finish. If ten seconds pass
    // without an answer the code goes on, and the status below then reads 0.
    finished.wait(10000);
    // Without an HTTP response the attribute is an invalid QVariant, and toInt() makes 0 of it. A
    // dropped connection thus shows up as status 0, and a body that is not a JSON object as an
    // empty object.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return {status, object};
}

QString TestHubRules::sessionQr(qint64 sessionId, const QDateTime& at) const
{
    // The signing key is read from the hub's own data folder. If the file cannot be opened the
    // result is an empty string, which then fails the comparison with the hub's code.
    QFile file(QDir(m_hub.dataPath()).filePath(QStringLiteral("secret.key")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The file holds the key as hex text. Trimming takes off a line end, and the signature is made
    // with the decoded bytes, not with the text.
    const QByteArray secret = QByteArray::fromHex(file.readAll().trimmed());
    const qint64 seconds = at.toSecsSinceEpoch();
    // The time is rounded down to the start of its 30-second period, so all moments in one period
    // give the same code. For example 1000 gives 1000 - 10 = 990, 1019 also gives 990, and 1020
    // begins the next period.
    const QByteArray text =
        "SRVQR1:session:" + QByteArray::number(sessionId) + ':' + QByteArray::number(seconds - seconds % 30);
    // The signature covers the whole text before the last colon, so neither the session id nor the
    // period can be changed alone. A SHA-256 result of 32 bytes becomes 43 characters once the
    // padding sign is left off.
    const QByteArray signature = QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QString::fromLatin1(text + ':' + signature);
}

void TestHubRules::refusalsAreJsonInTheUsualShape_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("firstError");

    // The last column names the field expected under "errors"; an empty one means the row does not
    // look there. That is used for the refusals that concern the request as a whole and not one
    // field.
    QTest::newRow("no token") << QByteArray("GET") << "/dashboard" << QByteArray() << 401
                              << "Sesi login sudah berakhir. Silakan masuk kembali." << QString();
    QTest::newRow("unknown path") << QByteArray("GET") << "/no-such-thing" << QByteArray() << 404
                                  << "Alamat tidak ditemukan." << QString();
    // The path exists but not for this method, so 405 is expected here, where the unknown path
    // above gives 404.
    QTest::newRow("wrong method") << QByteArray("DELETE") << "/login" << QByteArray() << 405 << "Metode tidak didukung."
                                  << QString();
    // Text that cannot be parsed gives 400, while the next row sends valid JSON with nothing in it
    // and gives 422.
    QTest::newRow("broken JSON") << QByteArray("POST") << "/login" << QByteArray("{\"login\":") << 400
                                 << "Format data tidak valid." << QString();
    // Both fields are missing here, yet the message speaks of the login alone: the first error
    // supplies the message. The next row fills in the login, and the password's message comes to
    // the front.
    QTest::newRow("empty sign-in") << QByteArray("POST") << "/login" << QByteArray("{}") << 422
                                   << "Email / NIK / No HP wajib diisi."
                                   << "login";
    QTest::newRow("password only missing")
        << QByteArray("POST") << "/login" << QByteArray(R"({"login":"SRV0001"})") << 422 << "Password wajib diisi."
        << "password";
}

void TestHubRules::refusalsAreJsonInTheUsualShape()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, firstError);
    // init() has run for this row too, so nobody is signed in and the request goes out without a
    // token.
    const auto [code, reply] = raw(method, path, body);
    QCOMPARE(code, status);
    QCOMPARE(reply.value(QStringLiteral("success")), QJsonValue(false));
    QCOMPARE(reply.value(QStringLiteral("message")).toString(), message);
    // Each field's errors come as a list, even when there is one message, so the type is checked
    // as well as the presence.
    if (!firstError.isEmpty()) {
        QVERIFY(reply.value(QStringLiteral("errors")).toObject().value(firstError).isArray());
    }
}

void TestHubRules::inactiveAccountIsRefused()
{
    // The login is given as a staff number, while the password is looked up by e-mail. The
    // password is the account's own, so the refusal is about the inactive account and not about
    // wrong credentials: 403 with its own message.
    const auto failure = failureOf(
        ApiService::login(QStringLiteral("SRV0007"), m_hub.password(QStringLiteral("inactive@sarvento.co.id"))));
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), 403);
    QCOMPARE(failure->message(), QStringLiteral("Akun tidak aktif. Hubungi HRD."));
}

void TestHubRules::pitGoesThroughTheApprovalChain()
{
    const QString staff = QStringLiteral("staff@sarvento.co.id");
    const QString leader = QStringLiteral("leader@sarvento.co.id");
    const QString hrd = QStringLiteral("hrd@sarvento.co.id");

    signIn(staff);
    // The guarantee of two spaces and the padded reason are deliberate: below, the first must come
    // back as null and the second without its outer spaces.
    const QJsonObject created = runSync(
        ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"), std::nullopt, std::nullopt,
                                     QStringLiteral("  "), QStringLiteral(" Biaya kontrakan "), 2500000, 5));
    const QJsonObject data = created.value(QStringLiteral("data")).toObject();
    const qint64 id = data.value(QStringLiteral("id")).toInteger();
    QVERIFY(id > 0);
    QCOMPARE(data.value(QStringLiteral("status")).toString(), QStringLiteral("waiting_area_manager"));
    const QJsonObject pit = data.value(QStringLiteral("pit_detail")).toObject();
    QCOMPARE(pit.value(QStringLiteral("reason")).toString(), QStringLiteral("Biaya kontrakan"));
    QVERIFY(pit.value(QStringLiteral("guarantee")).isNull());
    // 2 500 000 × 1.7 % = 42 500 admin fee; (2 542 500) / 5 = 508 500 a month.
    QCOMPARE(pit.value(QStringLiteral("admin_fee")).toInteger(), 42500);
    QCOMPARE(pit.value(QStringLiteral("deduction_amount")).toInteger(), 508500);

    // Signs in as the given account and leaves it signed in, so the session after a call is that
    // account's. Code that needs a particular account afterwards signs in again.
    const auto canApprove = [&](const QString& email) {
        signIn(email);
        const QJsonObject detail =
            runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
        return detail.value(QStringLiteral("can_approve")) == QJsonValue(true);
    };
    // While the request waits for the area manager neither the requester nor HRD may decide it.
    // The same question is put again after the first approval, when the answers for leader and HRD
    // swap.
    QVERIFY(!canApprove(staff));
    QVERIFY(!canApprove(hrd));
    QVERIFY(canApprove(leader));

    signIn(leader);
    QJsonObject detail = runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
    const QJsonArray fields = detail.value(QStringLiteral("approval_fields")).toArray();
    QStringList names;
    for (const QJsonValue field : fields) {
        names.append(field.toObject().value(QStringLiteral("name")).toString());
    }
    // The order matters as well as the names, because the checks here and in the other tests pick
    // the fields by position: 0 is the amount, 1 the tenor, 2 the deduction.
    QCOMPARE(names, (QStringList{QStringLiteral("approved_amount"), QStringLiteral("approved_tenor_months"),
                                 QStringLiteral("approved_deduction_amount")}));
    QCOMPARE(fields[1].toObject().value(QStringLiteral("options")).toArray().size(), 12);
    // A default-made QJsonValue is JSON null, so this asks that the leader's list holds no null
    // entry.
    QVERIFY(runSync(ApiService::dashboard())
                .value(QStringLiteral("data"))
                .toObject()
                .value(QStringLiteral("need_action_requests"))
                .toArray()
                .contains(QJsonValue()) == false);

    // The ceiling is the amount asked for: 9 000 000 is more than 2 500 000. The refusal must
    // leave the request where it was, since the next call approves it at the same stage.
    EXPECT_FAILURE(
        ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                                                {QStringLiteral("approved_amount"), 9000000},
                                                {QStringLiteral("approved_tenor_months"), QStringLiteral("5")}}),
        "Nominal disetujui tidak boleh melebihi Rp 2.500.000.");
    // Less than asked, over a shorter time. The deduction has to pay the amount back within the
    // tenor: 2 000 000 / 4 = 500 000 is the least, and 513 600 lies above it.
    detail = runSync(ApiService::approveHelpdeskRequest(
                         id, {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                              {QStringLiteral("approved_amount"), 2000000},
                              {QStringLiteral("approved_tenor_months"), QStringLiteral("4")},
                              {QStringLiteral("approved_deduction_amount"), 513600}}))
                 .value(QStringLiteral("data"))
                 .toObject();
    QCOMPARE(detail.value(QStringLiteral("status")).toString(), QStringLiteral("waiting_hrd"));
    // The request is still open, but no longer at the leader's stage, so the reply to the leader's
    // own approval already withdraws the right to approve.
    QCOMPARE(detail.value(QStringLiteral("can_approve")), QJsonValue(false));
    const QJsonObject manager =
        detail.value(QStringLiteral("pit_detail")).toObject().value(QStringLiteral("manager_approval")).toObject();
    QCOMPARE(manager.value(QStringLiteral("available")), QJsonValue(true));
    QCOMPARE(manager.value(QStringLiteral("amount")).toInteger(), 2000000);
    // A second approval at the same stage is stale.
    QVERIFY(failureOf(
        ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_area_manager")}})));

    QVERIFY(!canApprove(leader));
    QVERIFY(canApprove(hrd));
    signIn(hrd);
    detail = runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
    QCOMPARE(detail.value(QStringLiteral("approve_action")).toString(), QStringLiteral("approve_hrd_final"));
    // HRD's form starts from the 2 000 000 the area manager granted, not from the 2 500 000 the
    // requester asked for.
    QCOMPARE(detail.value(QStringLiteral("approval_fields"))
                 .toArray()[0]
                 .toObject()
                 .value(QStringLiteral("default"))
                 .toInteger(),
             2000000);
    detail =
        runSync(ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_hrd_final")},
                                                        {QStringLiteral("approved_amount"), 2000000},
                                                        {QStringLiteral("approved_tenor_months"), QStringLiteral("4")},
                                                        {QStringLiteral("approved_deduction_amount"), 513600}}))
            .value(QStringLiteral("data"))
            .toObject();
    QCOMPARE(detail.value(QStringLiteral("status")).toString(), QStringLiteral("done"));
    // One submission and two approvals make three entries. The two refused approvals in between,
    // over the ceiling and stale, must not add to them.
    QCOMPARE(detail.value(QStringLiteral("logs")).toArray().size(), 3);

    signIn(staff);
    // The requester may have other finished requests from the demo data or from other tests, so
    // the list is searched for this id and its length is not compared.
    const QList<QJsonObject> done = runSync(ApiService::myHelpdeskRequests(QStringLiteral("done")));
    QVERIFY(std::any_of(done.begin(), done.end(),
                        [&](const QJsonObject& item) { return item.value(QStringLiteral("id")).toInteger() == id; }));
    const QJsonArray notices =
        runSync(ApiService::notifications(QStringLiteral("unread"))).value(QStringLiteral("data")).toArray();
    QStringList titles;
    for (const QJsonValue notice : notices) {
        // Notices about other requests are passed over. For those of this request the id in the
        // payload has to agree with the source id.
        if (notice.toObject().value(QStringLiteral("source_id")).toInteger() == id) {
            titles.append(notice.toObject().value(QStringLiteral("title")).toString());
            QCOMPARE(
                notice.toObject().value(QStringLiteral("payload")).toObject().value(QStringLiteral("id")).toInteger(),
                id);
        }
    }
    // The newest notice comes first: the final decision stands before the area manager's approval,
    // although it was made later.
    QCOMPARE(titles,
             (QStringList{QStringLiteral("Pengajuan Selesai"), QStringLiteral("Pengajuan Disetujui Area Manager")}));
}

void TestHubRules::requesterWithoutAreaManagerIsDecidedByHrd()
{
    // The area manager has nobody above: the request starts at HRD, whose ceiling is what was asked.
    signIn(QStringLiteral("leader@sarvento.co.id"));
    const QJsonObject created =
        runSync(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BRI"), std::nullopt,
                                             std::nullopt, QString(), QStringLiteral("Biaya sekolah"), 3000000, 6))
            .value(QStringLiteral("data"))
            .toObject();
    const qint64 id = created.value(QStringLiteral("id")).toInteger();
    QCOMPARE(created.value(QStringLiteral("status")).toString(), QStringLiteral("waiting_hrd"));

    signIn(QStringLiteral("hrd@sarvento.co.id"));
    const QJsonObject detail = runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
    QCOMPARE(detail.value(QStringLiteral("can_approve")), QJsonValue(true));
    const QJsonArray fields = detail.value(QStringLiteral("approval_fields")).toArray();
    // With no area manager's decision to start from, HRD is offered the requester's own figures,
    // the tenor as text and the amounts as numbers.
    QCOMPARE(fields[0].toObject().value(QStringLiteral("default")).toInteger(), 3000000);
    QCOMPARE(fields[1].toObject().value(QStringLiteral("default")).toString(), QStringLiteral("6"));
    // 3 000 000 with a 2.04 % fee over 6 months.
    QCOMPARE(fields[2].toObject().value(QStringLiteral("default")).toInteger(), 510200);
    // The ceiling here is the requested 3 000 000, as no area manager has lowered it. 3 500 000 is
    // refused and the request stays open for the approval that follows.
    EXPECT_FAILURE(
        ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_hrd_final")},
                                                {QStringLiteral("approved_amount"), 3500000},
                                                {QStringLiteral("approved_tenor_months"), QStringLiteral("6")}}),
        "Nominal disetujui tidak boleh melebihi Rp 3.000.000.");
    // 2 400 000 / 6 = 400 000, so the deduction is exactly the least that pays the amount back in
    // time, and it must be accepted.
    const QJsonObject approved =
        runSync(ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_hrd_final")},
                                                        {QStringLiteral("approved_amount"), 2400000},
                                                        {QStringLiteral("approved_tenor_months"), QStringLiteral("6")},
                                                        {QStringLiteral("approved_deduction_amount"), 400000}}))
            .value(QStringLiteral("data"))
            .toObject();
    QCOMPARE(approved.value(QStringLiteral("status")).toString(), QStringLiteral("done"));

    // The only HRD account has nobody to decide its own request: refused at once, nothing kept.
    const qint64 before = runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).size();
    EXPECT_FAILURE(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BRI"), std::nullopt,
                                                std::nullopt, QString(), QStringLiteral("Renovasi"), 1000000, 2),
                   "Pengajuan belum dapat diproses: tidak ada Area Manager atau HRD lain yang dapat menyetujuinya. "
                   "Hubungi HRD pusat.");
    // The count is taken from HRD's own list before and after, with the same account still signed
    // in. An equal count shows that the refused request was not stored.
    QCOMPARE(runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).size(), before);

    // The demo data holds such a request too, waiting at HRD.
    const QList<QJsonObject> waiting = Json::mapList(runSync(ApiService::dashboard())
                                                         .value(QStringLiteral("data"))
                                                         .toObject()
                                                         .value(QStringLiteral("need_action_requests")));
    // The id of the demo request is not known here, so it is recognised by its requester. It must
    // still be undecided at this point, which means no earlier test may approve or reject it.
    QVERIFY(std::any_of(waiting.begin(), waiting.end(), [](const QJsonObject& item) {
        return item.value(QStringLiteral("requester_name")).toString() == QStringLiteral("Budi Santoso");
    }));
}

void TestHubRules::deductionMustFitTheApprovedAmount()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const qint64 id =
        runSync(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"), std::nullopt,
                                             std::nullopt, QString(), QStringLiteral("Servis motor"), 1200000, 12))
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    signIn(QStringLiteral("leader@sarvento.co.id"));
    const QString path = QStringLiteral("/helpdesk/requests/%1/approve").arg(id);
    // Goes through raw() so that the number reaches the hub exactly as written, 1.5 and -5
    // included, and so that the status and the errors object can be read. It runs as the leader,
    // who must be signed in.
    const auto approveWith = [&](const QByteArray& deduction) {
        // The two raw literals join into one before the number is added. The first ends after the
        // comma and the second begins with the quote of the next key.
        return raw("POST", path,
                   R"({"action":"approve_area_manager","approved_amount":1200000,"approved_tenor_months":"12",)"
                   R"("approved_deduction_amount":)" +
                       deduction + '}');
    };
    // 1 200 000 over 12 months: at least 100 000 a month, at most the amount with its 4 % fee.
    const QString range = QStringLiteral("Cicilan per bulan harus antara Rp 100.000 dan Rp 1.248.000 untuk "
                                         "Rp 1.200.000 selama 12 bulan.");
    // Two kinds of refusal. A positive whole number outside the range gets the range message:
    // 99999 is one below 1 200 000 / 12 and 1248001 one above 1 200 000 × 1.04. Zero, a negative
    // number and a fraction are treated as if no deduction had been given.
    const std::pair<QByteArray, QString> refused[] = {
        {"1", range},
        {"99999", range},
        {"1248001", range},
        {"9007199254740991", range},
        {"0", QStringLiteral("Cicilan per bulan wajib diisi.")},
        {"-5", QStringLiteral("Cicilan per bulan wajib diisi.")},
        {"1.5", QStringLiteral("Cicilan per bulan wajib diisi.")},
    };
    for (const auto& [deduction, message] : refused) {
        const auto [status, body] = approveWith(deduction);
        QCOMPARE(status, 422);
        QCOMPARE(body.value(QStringLiteral("message")).toString(), message);
        QVERIFY2(body.value(QStringLiteral("errors")).toObject().contains(QStringLiteral("approved_deduction_amount")),
                 deduction.constData());
    }
    // The lower limit itself is allowed. That it succeeds also shows that the seven refusals
    // before it left the request waiting for the area manager.
    const auto [status, body] = approveWith("100000");
    QCOMPARE(status, 200);
    QCOMPARE(body.value(QStringLiteral("data")).toObject().value(QStringLiteral("status")).toString(),
             QStringLiteral("waiting_hrd"));
}

void TestHubRules::hrdStartsFromTheAreaManagersFigures()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    // The eight bytes that open a PNG file, then 64 bytes of filler. The hub accepts this as an
    // image, so no real picture is needed. The explicit length keeps the signature at exactly
    // eight bytes.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    // Both files are attached because the amount is above 10 000 000, from where a proof of
    // ownership is demanded; uploadsAreChecked() shows the refusal without it.
    const qint64 id = runSync(ApiService::createPitRequest(
                                  QStringLiteral("0123456789"), QStringLiteral("BCA"),
                                  ChosenFile{QStringLiteral("bpkb.pdf"), QString(), "%PDF-1.4"},
                                  ChosenFile{QStringLiteral("jaminan.png"), QString(), png},
                                  QStringLiteral("BPKB motor"), QStringLiteral("Renovasi dapur"), 12000000, 12))
                          .value(QStringLiteral("data"))
                          .toObject()
                          .value(QStringLiteral("id"))
                          .toInteger();
    // Reads the form as offered to whoever is signed in, keyed by field name. Amounts arrive as
    // numbers and the tenor as text, so all are turned into text to be compared in one way.
    const auto defaults = [&] {
        QMap<QString, QString> found;
        const QJsonObject detail =
            runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
        for (const QJsonValue field : detail.value(QStringLiteral("approval_fields")).toArray()) {
            found.insert(field.toObject().value(QStringLiteral("name")).toString(),
                         field.toObject().value(QStringLiteral("default")).toVariant().toString());
        }
        return found;
    };
    // The area manager starts from the request: 12 000 000 with its 4 % fee over 12 months.
    signIn(QStringLiteral("leader@sarvento.co.id"));
    // 12 000 000 × 1.04 = 12 480 000, and divided by 12 that is 1 040 000. The manager then sends
    // 12 000 000 / 12 = 1 000 000, so the two ways of working it out can be told apart further
    // down.
    QCOMPARE(defaults().value(QStringLiteral("approved_deduction_amount")), QStringLiteral("1040000"));
    // The approval dialog works the deduction out without the fee, and that is what the manager sends.
    runSync(ApiService::approveHelpdeskRequest(id, {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                                                    {QStringLiteral("approved_amount"), 12000000},
                                                    {QStringLiteral("approved_tenor_months"), QStringLiteral("12")},
                                                    {QStringLiteral("approved_deduction_amount"), 1000000}}));

    // HRD is offered the figures the area manager approved, the deduction among them.
    signIn(QStringLiteral("hrd@sarvento.co.id"));
    const QMap<QString, QString> offered = defaults();
    QCOMPARE(offered.value(QStringLiteral("approved_amount")), QStringLiteral("12000000"));
    QCOMPARE(offered.value(QStringLiteral("approved_tenor_months")), QStringLiteral("12"));
    // 1 000 000 shows that the manager's figure was carried over. Had the hub worked it out afresh
    // from amount and tenor, 1 040 000 would stand here.
    QCOMPARE(offered.value(QStringLiteral("approved_deduction_amount")), QStringLiteral("1000000"));
    // An approval that names no deduction keeps it too.
    const QJsonObject done = runSync(ApiService::approveHelpdeskRequest(
                                         id, {{QStringLiteral("action"), QStringLiteral("approve_hrd_final")},
                                              {QStringLiteral("approved_amount"), 12000000},
                                              {QStringLiteral("approved_tenor_months"), QStringLiteral("12")}}))
                                 .value(QStringLiteral("data"))
                                 .toObject();
    const QJsonObject pit = done.value(QStringLiteral("pit_detail")).toObject();
    // Each stage keeps its own record of the decision. HRD's has to hold the inherited deduction,
    // and the manager's must not be altered by the final approval.
    QCOMPARE(pit.value(QStringLiteral("hrd_final")).toObject().value(QStringLiteral("deduction_amount")).toInteger(),
             1000000);
    QCOMPARE(
        pit.value(QStringLiteral("manager_approval")).toObject().value(QStringLiteral("deduction_amount")).toInteger(),
        1000000);
}

void TestHubRules::rejectionEndsARequestWithItsNote()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const qint64 id =
        runSync(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BNI"), std::nullopt,
                                             std::nullopt, QString(), QStringLiteral("Servis motor"), 500000, 2))
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    // The requester is still signed in and may not reject the request, not even as its owner.
    EXPECT_FAILURE(ApiService::rejectHelpdeskRequest(id, QStringLiteral("Tidak berwenang")),
                   "Anda tidak berwenang menolak pengajuan ini.");
    signIn(QStringLiteral("leader@sarvento.co.id"));
    // A reason made of spaces counts as missing. The request stays open, so the same leader can
    // reject it properly in the next call.
    EXPECT_FAILURE(ApiService::rejectHelpdeskRequest(id, QStringLiteral("   ")), "Alasan penolakan wajib diisi.");
    const QJsonObject detail = runSync(ApiService::rejectHelpdeskRequest(id, QStringLiteral(" Slip gaji belum ada. ")))
                                   .value(QStringLiteral("data"))
                                   .toObject();
    QCOMPARE(detail.value(QStringLiteral("status")).toString(), QStringLiteral("rejected"));
    QCOMPARE(detail.value(QStringLiteral("rejected_reason")).toString(), QStringLiteral("Slip gaji belum ada."));
    QCOMPARE(detail.value(QStringLiteral("can_reject")), QJsonValue(false));
    // Log entries run from oldest to newest, so the last one is the rejection. It carries the same
    // trimmed reason as the request itself.
    const QJsonObject last = detail.value(QStringLiteral("logs")).toArray().last().toObject();
    QCOMPARE(last.value(QStringLiteral("action")).toString(), QStringLiteral("Ditolak"));
    QCOMPARE(last.value(QStringLiteral("note")).toString(), QStringLiteral("Slip gaji belum ada."));

    signIn(QStringLiteral("staff@sarvento.co.id"));
    const QList<QJsonObject> rejected = runSync(ApiService::myHelpdeskRequests(QStringLiteral("rejected")));
    // The loop below would also pass on an empty list, so it is first made sure that there is
    // something to check.
    QVERIFY(!rejected.isEmpty());
    for (const QJsonObject& item : rejected) {
        QCOMPARE(item.value(QStringLiteral("status")).toString(), QStringLiteral("rejected"));
    }
    // Another staff member cannot see it at all.
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    EXPECT_FAILURE(ApiService::helpdeskRequestDetail(id), "Pengajuan tidak ditemukan.");
}

void TestHubRules::kasbonHasItsOwnChain()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    const QList<QJsonObject> products = runSync(ApiService::kasbonProducts());
    // The second product is used below, so the list has to hold at least two before it is indexed.
    QVERIFY(products.size() >= 2);
    const qint64 productId = products[1].value(QStringLiteral("id")).toInteger();
    const qint64 price = products[1].value(QStringLiteral("price")).toInteger();
    const QJsonObject data = runSync(ApiService::createKasbonProductRequest(QString(), 3, std::nullopt, productId, 2))
                                 .value(QStringLiteral("data"))
                                 .toObject();
    const QJsonObject kasbon = data.value(QStringLiteral("kasbon_product_detail")).toObject();
    QCOMPARE(kasbon.value(QStringLiteral("total_price")).toInteger(), price * 2);
    // The instalment is rounded up, so that three of them always cover the total. A total of 200
    // gives (200 + 2) / 3 = 67, where plain division would give 66 and leave 2 unpaid.
    QCOMPARE(kasbon.value(QStringLiteral("installment_amount")).toInteger(), (price * 2 + 2) / 3);
    const qint64 id = data.value(QStringLiteral("id")).toInteger();

    signIn(QStringLiteral("leader@sarvento.co.id"));
    // The approver may change the tenor, here from 3 to 6 months, and sends no amount. This one
    // approval ends the request: HRD has no part in the chain, unlike for the loans above.
    const QJsonObject approved = runSync(ApiService::approveHelpdeskRequest(
                                             id, {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                                                  {QStringLiteral("approved_tenor_months"), QStringLiteral("6")}}))
                                     .value(QStringLiteral("data"))
                                     .toObject();
    QCOMPARE(approved.value(QStringLiteral("status")).toString(), QStringLiteral("done"));
    QCOMPARE(approved.value(QStringLiteral("kasbon_product_detail"))
                 .toObject()
                 .value(QStringLiteral("installment_months"))
                 .toInt(),
             6);
}

void TestHubRules::uploadsAreChecked()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    // Makes an upload from a name and its bytes directly, with the middle field left empty, so no
    // file has to be written to disk.
    const auto file = [](const QString& name, const QByteArray& bytes) { return ChosenFile{name, QString(), bytes}; };
    EXPECT_FAILURE(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"),
                                                file(QStringLiteral("tool.exe"), "MZ"), std::nullopt, QString(),
                                                QStringLiteral("Alasan"), 500000, 2),
                   "File harus berformat PDF, JPG, JPEG, atau PNG.");
    // The bytes begin like a PDF and the name fits, so the size is all that is wrong: 11 × 1024 ×
    // 1024 is 11 534 336 bytes, above the 10 MB limit.
    EXPECT_FAILURE(
        ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"),
                                     file(QStringLiteral("big.pdf"), "%PDF" + QByteArray(11 * 1024 * 1024, ' ')),
                                     std::nullopt, QString(), QStringLiteral("Alasan"), 500000, 2),
        "Ukuran file maksimal 10 MB.");
    // The name alone is not enough. The ending is an allowed one, but the content does not begin
    // as a PNG does.
    EXPECT_FAILURE(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"),
                                                file(QStringLiteral("fake.png"), "not an image"), std::nullopt,
                                                QString(), QStringLiteral("Alasan"), 500000, 2),
                   "Isi file tidak sesuai dengan formatnya.");
    // The guarantee is named but no file is attached. 12 000 000 is past the 10 000 000 from which
    // the ownership document is required, while the smaller loans in the other tests go through
    // without one.
    EXPECT_FAILURE(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"), std::nullopt,
                                                std::nullopt, QStringLiteral("BPKB"), QStringLiteral("Alasan"),
                                                12000000, 12),
                   "Dokumen kepemilikan wajib dilampirkan untuk pinjaman mulai Rp 10.000.000.");

    const QJsonObject data =
        runSync(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"),
                                             file(QStringLiteral("../../../evil.pdf"), "%PDF-1.4 demo"),
                                             file(QStringLiteral("jaminan.png"), png), QStringLiteral("BPKB motor"),
                                             QStringLiteral("Modal usaha"), 12000000, 12))
            .value(QStringLiteral("data"))
            .toObject();
    const QJsonArray attachments = data.value(QStringLiteral("attachments")).toArray();
    // The files come back in the order they were passed, the ownership document first and the
    // photo second. The checks below rely on these positions.
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments[0].toObject().value(QStringLiteral("is_image")), QJsonValue(false));
    QCOMPARE(attachments[1].toObject().value(QStringLiteral("is_image")), QJsonValue(true));
    // The sender's name is only a label; the stored file stays inside the data folder.
    QCOMPARE(attachments[0].toObject().value(QStringLiteral("file_name")).toString(),
             QStringLiteral("../../../evil.pdf"));
    QVERIFY(!QFile::exists(QDir(m_hub.dataPath()).filePath(QStringLiteral("evil.pdf"))));
    QVERIFY(!QFile::exists(QDir(m_hub.dataPath()).filePath(QStringLiteral("../evil.pdf"))));

    const QString url = attachments[1].toObject().value(QStringLiteral("url")).toString();
    const QString path = QUrl(url).path();
    // The session is dropped and the download is sent without an Authorization header, so the
    // address given in the reply has to be enough to fetch the file.
    runSync(ApiService::clearLocalSession());
    QNetworkReply* reply = m_network->get(QNetworkRequest(QUrl(url)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    // The bytes have to come back unchanged, and with the image type that belongs to them.
    QCOMPARE(reply->readAll(), png);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    reply->deleteLater();
    // Attachment paths already begin at the root of the server, so the API prefix is cut off the
    // base URL. Chopping the 11 characters of "/api/mobile" leaves scheme, host and port.
    const QString base = m_hub.baseUrl().chopped(QStringLiteral("/api/mobile").size());
    // Everything up to the last slash is kept and the final part is replaced, so the address has
    // the right form but a wrong last part. It must give 404 and not the file.
    QNetworkRequest forged(QUrl(base + path.left(path.lastIndexOf(u'/') + 1) + QStringLiteral("AAAA")));
    QNetworkReply* refused = m_network->get(forged);
    QSignalSpy refusedDone(refused, &QNetworkReply::finished);
    QVERIFY(refusedDone.wait(10000));
    QCOMPARE(refused->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    refused->deleteLater();
}

void TestHubRules::attendanceQrIsSignedAndExpires()
{
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    const QJsonObject trainings = runSync(ApiService::academyTrainings());
    QCOMPARE(trainings.value(QStringLiteral("capabilities")).toObject().value(QStringLiteral("trainer")),
             QJsonValue(true));
    QCOMPARE(trainings.value(QStringLiteral("capabilities")).toObject().value(QStringLiteral("participant")),
             QJsonValue(false));
    // Zero means not found, as ids are taken to be positive. The session is picked by the fixed
    // clock's date, since its id is not known beforehand.
    qint64 todaySession = 0;
    for (const QJsonValue item : trainings.value(QStringLiteral("trainer_sessions")).toArray()) {
        if (item.toObject().value(QStringLiteral("session_date")).toString() == m_now.date().toString(Qt::ISODate)) {
            todaySession = item.toObject().value(QStringLiteral("id")).toInteger();
        }
    }
    QVERIFY(todaySession > 0);
    const QJsonObject trainerView = runSync(ApiService::academyTrainerSessionDetail(todaySession));
    // Some participants may already be marked present in the demo data, so the count is noted now
    // and compared by its difference at the end.
    const int presentBefore =
        trainerView.value(QStringLiteral("summary")).toObject().value(QStringLiteral("present")).toInt();
    QCOMPARE(
        trainerView.value(QStringLiteral("attendance_window")).toObject().value(QStringLiteral("status")).toString(),
        QStringLiteral("open"));
    const QString qr = trainerView.value(QStringLiteral("qr_value")).toString();
    QVERIFY(!qr.isEmpty());
    // The hub's code must equal the one worked out here from the key file. This also makes sure
    // that the older codes used below fail or pass for their age and not for a wrong signature.
    QCOMPARE(qr, sessionQr(todaySession, m_now));

    signIn(QStringLiteral("staff@sarvento.co.id"));
    // The code is genuine and fresh, so this refusal is about the account, which is not enrolled
    // in the training.
    EXPECT_FAILURE(ApiService::academyAttendanceCheckIn(qr), "Anda tidak terdaftar di training ini.");

    signIn(QStringLiteral("trainee@sarvento.co.id"));
    QString forged = qr;
    // The last character but one is changed, always to a different letter. The very last would be
    // a poor choice: 43 characters hold 258 bits for a 256-bit signature, so two bits of it do not
    // count and a change there could decode to the same bytes.
    forged[forged.size() - 2] = forged[forged.size() - 2] == u'A' ? u'B' : u'A';
    EXPECT_FAILURE(ApiService::academyAttendanceCheckIn(forged), "QR absensi tidak valid.");
    EXPECT_FAILURE(ApiService::academyAttendanceCheckIn(QStringLiteral("https://example.com/")),
                   "QR absensi tidak valid.");
    // Correctly signed but four periods old, 120 / 30 = 4, so it gets the message about expiry and
    // not the one about an invalid code.
    EXPECT_FAILURE(ApiService::academyAttendanceCheckIn(sessionQr(todaySession, m_now.addSecs(-120))),
                   "QR absensi sudah kedaluwarsa. Pindai QR terbaru dari trainer.");

    const QJsonObject first = runSync(ApiService::academyAttendanceCheckIn(qr));
    QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("Absensi berhasil."));
    QCOMPARE(first.value(QStringLiteral("data")).toObject().value(QStringLiteral("already_checked_in")),
             QJsonValue(false));
    // A value from the previous period is still accepted, and the repeat is reported.
    const QJsonObject again =
        runSync(ApiService::academyAttendanceCheckIn(sessionQr(todaySession, m_now.addSecs(-30))));
    QCOMPARE(again.value(QStringLiteral("data")).toObject().value(QStringLiteral("already_checked_in")),
             QJsonValue(true));

    signIn(QStringLiteral("trainer@sarvento.co.id"));
    const QJsonObject summary =
        runSync(ApiService::academyTrainerSessionDetail(todaySession)).value(QStringLiteral("summary")).toObject();
    // Two successful calls were made, yet the number rises by one: the repeated check-in is not
    // counted again.
    QCOMPARE(summary.value(QStringLiteral("present")).toInt(), presentBefore + 1);
}

void TestHubRules::quizIsScoredAndViolationsCounted()
{
    signIn(QStringLiteral("trainee@sarvento.co.id"));
    const QJsonObject overview = runSync(ApiService::academyTrainings());
    qint64 session = 0;
    for (const QJsonValue task : overview.value(QStringLiteral("tasks")).toArray()) {
        // A quiz not yet completed is needed, because a submitted one can be neither answered nor
        // left again.
        if (task.toObject().value(QStringLiteral("type")).toString() == QLatin1String("quiz") &&
            task.toObject().value(QStringLiteral("is_completed")) == QJsonValue(false)) {
            session = task.toObject().value(QStringLiteral("session_id")).toInteger();
        }
    }
    QVERIFY(session > 0);
    QJsonObject quiz = runSync(ApiService::academyQuizDetail(session));
    QCOMPARE(quiz.value(QStringLiteral("status_key")).toString(), QStringLiteral("in_progress"));
    const QJsonArray questions = quiz.value(QStringLiteral("questions")).toArray();
    QCOMPARE(questions.size(), 4);
    // Looks through the whole text of the questions, keys and values alike, so that the solution
    // does not reach the participant before the quiz is handed in.
    QVERIFY(!QJsonDocument(questions).toJson().contains("correct"));

    // A duration out of any sane range is refused and counts nothing.
    const QString violation = QStringLiteral("academy/quiz/sessions/%1/violation").arg(session);
    // These are posted directly so that the numbers arrive as given: one far too large, one a
    // second longer than a day (24 × 3600 = 86 400), one negative and one fraction.
    for (const double away : {1e308, 86401.0, -1.0, 2.5}) {
        const ApiReply refused =
            runSync(HubTransport::post(violation, QJsonObject{{QStringLiteral("away_seconds"), away}}));
        QCOMPARE(refused.statusCode, std::optional<int>(422));
        QCOMPARE(ReplyCheck::failureMessage(refused), QStringLiteral("Durasi keluar aplikasi tidak valid."));
    }
    // The counter has to start at 1 here, which is what proves that the four refused reports above
    // were not counted.
    for (int count = 1; count <= 2; ++count) {
        quiz = runSync(ApiService::academyQuizViolation(session, 12));
        QCOMPARE(quiz.value(QStringLiteral("attempt")).toObject().value(QStringLiteral("app_leave_count")).toInt(),
                 count);
    }

    // Answers are keyed by question id, not by position. The first three are choices and the
    // fourth is an essay in free text, which the hub cannot grade by itself.
    QMap<qint64, QString> answers;
    answers.insert(questions[0].toObject().value(QStringLiteral("id")).toInteger(), QStringLiteral("C"));
    answers.insert(questions[1].toObject().value(QStringLiteral("id")).toInteger(), QStringLiteral("A"));
    answers.insert(questions[2].toObject().value(QStringLiteral("id")).toInteger(), QStringLiteral("B"));
    answers.insert(questions[3].toObject().value(QStringLiteral("id")).toInteger(), QStringLiteral("Tanya gaya."));
    quiz = runSync(ApiService::academyQuizSubmit(session, answers));
    QCOMPARE(quiz.value(QStringLiteral("status_key")).toString(), QStringLiteral("completed"));
    const QJsonObject result = quiz.value(QStringLiteral("result")).toObject();
    // Two of the three choice questions are right: 2 / 3 is 66.7 %, rounded to 67. The ungraded
    // essay is left out of the division; with it the score would be 2 / 4 = 50. It is reported
    // through pending_review instead.
    QCOMPARE(result.value(QStringLiteral("score")).toInt(), 67);
    QCOMPARE(result.value(QStringLiteral("answer_correct_count")).toInt(), 2);
    QCOMPARE(result.value(QStringLiteral("answer_incorrect_count")).toInt(), 1);
    QCOMPARE(result.value(QStringLiteral("pending_review")), QJsonValue(true));
    const QJsonArray details = result.value(QStringLiteral("answer_details")).toArray();
    QCOMPARE(details[3].toObject().value(QStringLiteral("assessment_label")).toString(),
             QStringLiteral("Belum Dinilai"));
    // The third answer was B and the right one is A, so this is the one counted as incorrect.
    // After the hand-in the solution may be shown, as letter and text.
    QCOMPARE(details[2].toObject().value(QStringLiteral("correct_answer")).toString(),
             QStringLiteral("A. Sisir berekor"));

    // The training's class session shows the hand-in waiting for the essay's grade.
    const qint64 batch = quiz.value(QStringLiteral("session")).toObject().value(QStringLiteral("batch_id")).toInteger();
    // The comparisons in the loop run when the session is met, so without this flag a list that
    // lacks it would pass unnoticed.
    bool seen = false;
    for (const QJsonValue item :
         runSync(ApiService::academyTrainingDetail(batch)).value(QStringLiteral("sessions")).toArray()) {
        if (item.toObject().value(QStringLiteral("id")).toInteger() == session) {
            QCOMPARE(item.toObject().value(QStringLiteral("quiz_status_label")).toString(),
                     QStringLiteral("Menunggu Penilaian"));
            QCOMPARE(item.toObject().value(QStringLiteral("quiz_score")).toInt(), 67);
            seen = true;
        }
    }
    QVERIFY(seen);

    // Once handed in, the quiz is closed both to a second submission and to further reports of
    // leaving the app.
    EXPECT_FAILURE(ApiService::academyQuizSubmit(session, answers), "Quiz ini sudah dikumpulkan.");
    EXPECT_FAILURE(ApiService::academyQuizViolation(session, 3), "Quiz ini sudah dikumpulkan.");
    signIn(QStringLiteral("staff@sarvento.co.id"));
    // An account outside the training is told that the quiz does not exist, not that it is
    // forbidden.
    EXPECT_FAILURE(ApiService::academyQuizDetail(session), "Quiz tidak ditemukan.");
}

void TestHubRules::desktopFeedFollowsTheCursor()
{
    signIn(QStringLiteral("hrd@sarvento.co.id"));
    // The first call returns no items, just the highest id as a starting point, so a client that
    // has just signed in is not flooded with old notifications.
    const QJsonObject initial = runSync(ApiService::desktopNotificationFeed(0, true));
    QVERIFY(initial.value(QStringLiteral("data")).toArray().isEmpty());
    const qint64 cursor = initial.value(QStringLiteral("meta")).toObject().value(QStringLiteral("last_id")).toInteger();
    QVERIFY(cursor > 0);
    // Asking again from that point must give nothing until something new is sent.
    QVERIFY(runSync(ApiService::desktopNotificationFeed(cursor)).value(QStringLiteral("data")).toArray().isEmpty());

    // admin() hands back what the command printed. Printed text is taken as success and an empty
    // result as refusal, as with the unknown recipient further down.
    QVERIFY(!m_hub
                 .admin({QStringLiteral("--notify"), QStringLiteral("hrd@sarvento.co.id"), QStringLiteral("--title"),
                         QStringLiteral("Rapat"), QStringLiteral("--message"), QStringLiteral("Rapat jam 3."),
                         QStringLiteral("--url"), QStringLiteral("https://intranet.sarvento.co.id/rapat")})
                 .isEmpty());
    // The same account addressed by its staff number, and without a title. Both messages must turn
    // up in the one feed.
    QVERIFY(!m_hub
                 .admin({QStringLiteral("--notify"), QStringLiteral("SRV0003"), QStringLiteral("--message"),
                         QStringLiteral("Kedua.")})
                 .isEmpty());
    QVERIFY(m_hub
                .admin({QStringLiteral("--notify"), QStringLiteral("nobody@example.com"), QStringLiteral("--message"),
                        QStringLiteral("x")})
                .isEmpty());

    const QJsonArray items =
        runSync(ApiService::desktopNotificationFeed(cursor)).value(QStringLiteral("data")).toArray();
    QCOMPARE(items.size(), 2);
    const QJsonObject first = items[0].toObject();
    const qint64 firstId = first.value(QStringLiteral("id")).toInteger();
    const qint64 secondId = items[1].toObject().value(QStringLiteral("id")).toInteger();
    // Items come in rising id order and all lie past the cursor. A client can therefore take the
    // last id it has seen as its next cursor without skipping one.
    QVERIFY(cursor < firstId && firstId < secondId);
    QCOMPARE(first.value(QStringLiteral("title")).toString(), QStringLiteral("Rapat"));
    QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("Rapat jam 3."));
    QCOMPARE(first.value(QStringLiteral("action_url")).toString(),
             QStringLiteral("https://intranet.sarvento.co.id/rapat"));
    // Going on from the first id leaves the second item, and last_id moves up to it.
    const QJsonObject after = runSync(ApiService::desktopNotificationFeed(firstId));
    QCOMPARE(after.value(QStringLiteral("data")).toArray().size(), 1);
    QCOMPARE(after.value(QStringLiteral("meta")).toObject().value(QStringLiteral("last_id")).toInteger(), secondId);
    QVERIFY(runSync(ApiService::unreadNotificationCount()) > 1);
    runSync(ApiService::markNotificationAsRead(secondId));
    // The second item still lies past the cursor but has been read, so the feed leaves it out.
    // Position and read state both count.
    QVERIFY(runSync(ApiService::desktopNotificationFeed(firstId)).value(QStringLiteral("data")).toArray().isEmpty());
    runSync(ApiService::markAllNotificationsAsRead());
    QCOMPARE(runSync(ApiService::unreadNotificationCount()), 0);
    // Another account's notification cannot be marked.
    signIn(QStringLiteral("staff@sarvento.co.id"));
    // The id exists but belongs to HRD, and the answer is the same as for one that does not exist.
    EXPECT_FAILURE(ApiService::markNotificationAsRead(firstId), "Notifikasi tidak ditemukan.");
}

void TestHubRules::meetingCheckIn()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const QJsonArray meetings = runSync(ApiService::academyTrainings()).value(QStringLiteral("meetings")).toArray();
    qint64 today = 0;
    bool minutes = false;
    for (const QJsonValue meeting : meetings) {
        const QJsonObject item = meeting.toObject();
        if (item.value(QStringLiteral("date")).toString() == m_now.date().toString(Qt::ISODate)) {
            today = item.value(QStringLiteral("id")).toInteger();
        }
        // Once true it stays true: one meeting with minutes and a web address for them is enough,
        // whichever of the listed meetings it is.
        minutes = minutes || (item.value(QStringLiteral("mom_available")) == QJsonValue(true) &&
                              item.value(QStringLiteral("mom_url")).toString().startsWith(QStringLiteral("http")));
    }
    QVERIFY(today > 0);
    QVERIFY(minutes);
    // The command prints the code with a line end, which is trimmed away because the check-in
    // expects the bare value.
    const QString qr = m_hub.admin({QStringLiteral("--meeting-qr"), QString::number(today)}).trimmed();
    QVERIFY(!qr.isEmpty());
    const QJsonObject first = runSync(ApiService::meetingAttendanceCheckIn(qr));
    QCOMPARE(first.value(QStringLiteral("data")).toObject().value(QStringLiteral("already_checked_in")),
             QJsonValue(false));
    QCOMPARE(first.value(QStringLiteral("data"))
                 .toObject()
                 .value(QStringLiteral("meeting"))
                 .toObject()
                 .value(QStringLiteral("attendance_label"))
                 .toString(),
             QStringLiteral("Hadir"));
    // Scanning the same code twice is not an error; the reply says that the person was already
    // checked in.
    const QJsonObject again = runSync(ApiService::meetingAttendanceCheckIn(qr));
    QCOMPARE(again.value(QStringLiteral("data")).toObject().value(QStringLiteral("already_checked_in")),
             QJsonValue(true));
    signIn(QStringLiteral("trainer@sarvento.co.id"));
    // The code is the same one that was just accepted, so the refusal comes from the account not
    // being among the participants.
    EXPECT_FAILURE(ApiService::meetingAttendanceCheckIn(qr), "Anda tidak terdaftar sebagai peserta meeting ini.");
}

void TestHubRules::applicationsFollowTheRole()
{
    // Signs in as the account and lists what it is offered. An application without a category
    // label replaces the whole list by a marker, which then shows up in the check for the leader.
    const auto slugs = [this](const QString& email) {
        signIn(email);
        QStringList found;
        for (const QJsonObject& app : runSync(ApiService::myApps())) {
            found.append(app.value(QStringLiteral("slug")).toString());
            if (app.value(QStringLiteral("category")).toObject().value(QStringLiteral("label")).toString().isEmpty()) {
                return QStringList{QStringLiteral("category missing")};
            }
        }
        return found;
    };
    QVERIFY(!slugs(QStringLiteral("staff@sarvento.co.id")).contains(QStringLiteral("sales-report")));
    QVERIFY(slugs(QStringLiteral("leader@sarvento.co.id")).contains(QStringLiteral("sales-report")));

    // Runs as the leader, the last account signed in by slugs(). There are two ways to open an
    // application: a plain address, or an HTML page holding a form that is to be posted.
    const QJsonObject url = runSync(ApiService::launchApp(QStringLiteral("e-docs")));
    QCOMPARE(url.value(QStringLiteral("open_type")).toString(), QStringLiteral("url"));
    QVERIFY(url.value(QStringLiteral("url")).toString().endsWith(QStringLiteral("/demo-apps/e-docs")));
    const QJsonObject post = runSync(ApiService::launchApp(QStringLiteral("payroll")));
    QCOMPARE(post.value(QStringLiteral("open_type")).toString(), QStringLiteral("auto_post"));
    QVERIFY(post.value(QStringLiteral("html")).toString().contains(QStringLiteral("<form")));

    // An application the account may not use and a name that does not exist get the same message,
    // so the answer does not tell which of the two it was. The second name must also not be
    // followed as a path.
    signIn(QStringLiteral("staff@sarvento.co.id"));
    EXPECT_FAILURE(ApiService::launchApp(QStringLiteral("sales-report")),
                   "Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda.");
    EXPECT_FAILURE(ApiService::launchApp(QStringLiteral("../login")),
                   "Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda.");
}

void TestHubRules::passwordChange()
{
    // No other test here signs in with this account. Its password is changed for good on the
    // shared hub, and signIn() with the default password would no longer work for it afterwards.
    const QString email = QStringLiteral("evaluator@sarvento.co.id");
    signIn(email);
    QCOMPARE(runSync(ApiService::profile()).value(QStringLiteral("staff_profile_connected")), QJsonValue(false));
    EXPECT_FAILURE(ApiService::staffProfile(), "Profil staff belum terhubung. Hubungi HRD.");
    // Each refused attempt has one thing wrong: the current password, then the length ("pendek"
    // has 6 characters where 8 are needed), then the repetition. None of them may change the
    // password, as the later calls still pass the old one as current.
    EXPECT_FAILURE(
        ApiService::changePassword(QStringLiteral("salah"), QStringLiteral("Baru12345"), QStringLiteral("Baru12345")),
        "Password saat ini salah.");
    EXPECT_FAILURE(
        ApiService::changePassword(m_hub.password(email), QStringLiteral("pendek"), QStringLiteral("pendek")),
        "Password baru minimal 8 karakter.");
    EXPECT_FAILURE(
        ApiService::changePassword(m_hub.password(email), QStringLiteral("Baru12345"), QStringLiteral("Beda12345")),
        "Konfirmasi password tidak sama.");
    runSync(
        ApiService::changePassword(m_hub.password(email), QStringLiteral("Baru12345"), QStringLiteral("Baru12345")));
    // The session that changed it stays signed in.
    QCOMPARE(
        runSync(ApiService::me()).value(QStringLiteral("user")).toObject().value(QStringLiteral("email")).toString(),
        email);
    runSync(ApiService::clearLocalSession());
    // m_hub.password() goes on returning the original password, which must be refused from now on.
    // That is why the next sign-in passes the new one explicitly.
    EXPECT_FAILURE(ApiService::login(email, m_hub.password(email)), "Email / NIK / No HP atau password salah.");
    signIn(email, QStringLiteral("Baru12345"));
    // The demo list no longer shows a password for the account, neither the old nor the new one.
    const QString accounts = m_hub.admin({QStringLiteral("--accounts")});
    // If the account is not listed, value(0) gives an empty string and the next check fails, where
    // indexing an empty list would not be allowed.
    const QString line = accounts.split(u'\n').filter(email).value(0);
    QVERIFY(line.contains(QStringLiteral("password: (diubah oleh pengguna)")));
    QVERIFY(!accounts.contains(m_hub.password(email)));
    QVERIFY(!accounts.contains(QStringLiteral("Baru12345")));
    // The counterpart to the checks above: an account that was not touched still shows its
    // password, so the list is known to print them at all.
    QVERIFY(accounts.contains(m_hub.password(QStringLiteral("staff@sarvento.co.id"))));
}

void TestHubRules::dataSurvivesARestart()
{
    signIn(QStringLiteral("staff@sarvento.co.id"));
    const qint64 id =
        runSync(ApiService::createPitRequest(QStringLiteral("0123456789"), QStringLiteral("BCA"), std::nullopt,
                                             std::nullopt, QString(), QStringLiteral("Sebelum restart"), 750000, 3))
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    QVERIFY(m_hub.restart());
    // The base URL is read again after the restart and not taken to be unchanged. The store stays
    // the same, and so the session from before is used for the next call without a new sign-in.
    configureService(m_hub.baseUrl(), m_network.get(), m_store.get());
    // The token and the request are both still there.
    const QJsonObject detail = runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
    QCOMPARE(detail.value(QStringLiteral("pit_detail")).toObject().value(QStringLiteral("reason")).toString(),
             QStringLiteral("Sebelum restart"));
}

void TestHubRules::faultModeAnswers503ThenRecovers()
{
    // A hub of its own, so the faults do not touch the shared one. The process belongs to this
    // test and ends with it, and the next init() points the service back at the shared hub.
    HubProcess hub;
    // Two faults, and just for this one path, so the login below is not affected and does not use
    // them up.
    QVERIFY(hub.start({QStringLiteral("--fault-503"), QStringLiteral("2"), QStringLiteral("--fault-path"),
                       QStringLiteral("/api/mobile/me")}));
    configureService(hub.baseUrl(), m_network.get(), m_store.get());
    runSync(ApiService::login(QStringLiteral("staff@sarvento.co.id"),
                              hub.password(QStringLiteral("staff@sarvento.co.id"))));
    // The client retries a GET once: two 503s reach the caller, the third request passes.
    const auto failure = failureOf(ApiService::me());
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), 503);
    QCOMPARE(runSync(ApiService::me()).value(QStringLiteral("user")).toObject().value(QStringLiteral("nik")).toString(),
             QStringLiteral("SRV0001"));
}

void TestHubRules::faultModeDropsTheConnection()
{
    HubProcess hub;
    // Qt's network layer may send a request up to three times more when its connection drops.
    QVERIFY(hub.start({QStringLiteral("--fault-drop"), QStringLiteral("4"), QStringLiteral("--fault-path"),
                       QStringLiteral("/api/mobile/login")}));
    configureService(hub.baseUrl(), m_network.get(), m_store.get());
    const QString password = hub.password(QStringLiteral("staff@sarvento.co.id"));
    // One request and up to three repeats are four at most, and four drops are set, so this login
    // cannot succeed through a repeat. The failure must be reported as a network error and not as
    // an answer from the hub.
    const auto failure = failureOf(ApiService::login(QStringLiteral("SRV0001"), password));
    QVERIFY(failure);
    QVERIFY(failure->isNetworkError());
    // Once the drops are used up, the hub answers again.
    bool signedIn = false;
    // How many drops the first login used depends on Qt. If it was just one, three are left; each
    // further attempt uses up at least one, so the fourth attempt succeeds at the latest.
    for (int attempt = 0; attempt < 4 && !signedIn; ++attempt) {
        signedIn = !failureOf(ApiService::login(QStringLiteral("SRV0001"), password));
    }
    QVERIFY(signedIn);
}

void TestHubRules::servesHttps()
{
    QTemporaryDir keys;
    const QString certificate = keys.filePath(QStringLiteral("hub.crt"));
    const QString key = keys.filePath(QStringLiteral("hub.key"));
    QProcess openssl;
    // Makes a self-signed certificate, valid for one day, and a key without a passphrase. The
    // address has to be in subjectAltName because the client compares it with the host it connects
    // to. The openssl program must be on the path.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), certificate});
    // Creating the key can take a while, hence the long limit. If the program could not be started
    // this is false as well, and the test stops here.
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);

    HubProcess hub;
    QVERIFY(hub.start({QStringLiteral("--tls-cert"), certificate, QStringLiteral("--tls-key"), key}));
    QVERIFY(hub.baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
    configureService(hub.baseUrl(), m_network.get(), m_store.get());
    // Not trusted yet: the client refuses the certificate.
    QVERIFY(
        failureOf(ApiService::login(QStringLiteral("SRV0001"), hub.password(QStringLiteral("staff@sarvento.co.id")))));

    // The default configuration holds for the whole process, so the original is kept in order to
    // put it back.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificates(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // A new manager starts without connections or settings left from the refused attempt. The old
    // one is destroyed by this assignment, so the service must be given the new pointer before it
    // sends anything else.
    m_network = std::make_unique<QNetworkAccessManager>();
    configureService(hub.baseUrl(), m_network.get(), m_store.get());
    const QJsonObject user =
        runSync(ApiService::login(QStringLiteral("SRV0001"), hub.password(QStringLiteral("staff@sarvento.co.id"))));
    // Put back before the comparison, because QCOMPARE leaves the function when it fails and the
    // extra certificate would then stay trusted for the rest of the process.
    QSslConfiguration::setDefaultConfiguration(original);
    QCOMPARE(user.value(QStringLiteral("user")).toObject().value(QStringLiteral("nik")).toString(),
             QStringLiteral("SRV0001"));
}

// Provides a main() with a QCoreApplication, which gives the network code its event loop without
// needing a display. The generated include below is needed because the Q_OBJECT class is defined
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestHubRules)
#include "tst_hub_rules.moc"
