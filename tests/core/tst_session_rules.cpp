/*
 * Checks the decisions that SessionRules and ShellRules make, by calling them directly with no
 * window or server. Three tables cover what a failed session check leads to, what the splash shows
 * and which sign-in input is refused. The last test walks the shell's tabs and checks that
 * position, tab and label agree.
 */
#include "api_exception.h"
#include "session/session_rules.h"
#include "session/shell_rules.h"

#include <QTest>

#include <stdexcept>

// What the splash, the sign-in screen and the shell make of their inputs, as tables.
class TestSessionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkFailure_data();
    void checkFailure();
    void splashView_data();
    void splashView();
    void signInInputProblem_data();
    void signInInputProblem();
    void tabs();
};

void TestSessionRules::checkFailure_data()
{
    QTest::addColumn<int>("kind"); // 0 ApiException, 1 any other error
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("signInAgain");
    QTest::addColumn<QString>("text");
    const QString noConnection = QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet.");
    // The text stays empty where a new sign-in is asked for, since the test does not compare it in
    // that case.
    QTest::newRow("401 drops the token") << 0 << 401 << true << QString();
    QTest::newRow("403 drops the token") << 0 << 403 << true << QString();
    QTest::newRow("404 keeps it") << 0 << 404 << false << QStringLiteral("Data tidak ditemukan.");
    QTest::newRow("500 keeps it") << 0 << 500 << false << QStringLiteral("Terjadi kesalahan pada server.");
    // A status of -1 means that no HTTP status exists; the test turns it into an empty optional.
    QTest::newRow("no connection keeps it") << 0 << -1 << false << noConnection;
    // The exception's own text, "boom", must not reach the user, so a fixed sentence is expected.
    QTest::newRow("another error") << 1 << -1 << false
                                   << QStringLiteral("Koneksi ke server terputus. Silakan coba lagi.");
}

void TestSessionRules::checkFailure()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(bool, signInAgain);
    QFETCH(QString, text);
    SessionRules::CheckFailure failure;
    if (kind == 0) {
        // The row's text doubles as the exception's message, so these rows also prove that the
        // message reaches the user unchanged. Rows without a text get a filler message. The last
        // argument is true just for the row without a status.
        const ApiException error(text.isEmpty() ? QStringLiteral("Sesi berakhir.") : text,
                                 status < 0 ? std::nullopt : std::optional<int>(status), status < 0);
        failure = SessionRules::checkFailure(error);
    } else {
        failure = SessionRules::checkFailure(std::runtime_error("boom"));
    }
    QCOMPARE(failure.signInAgain, signInAgain);
    // Once the user has to sign in again, the text is left open and only the flag counts.
    if (!signInAgain) {
        QCOMPARE(failure.text, text);
    }
}

void TestSessionRules::splashView_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("spinner");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("buttons");
    // While the check runs there is a spinner, with neither an error nor buttons; once it has
    // failed, this is reversed.
    QTest::newRow("checking") << true << QString() << true << QString() << false;
    QTest::newRow("failed with a reason")
        << false << QStringLiteral("Server sedang sibuk.") << false << QStringLiteral("Server sedang sibuk.") << true;
    // An empty reason must not leave the splash blank, so a general sentence takes its place.
    QTest::newRow("failed without one") << false << QString() << false << QStringLiteral("Koneksi ke server terputus.")
                                        << true;
}

void TestSessionRules::splashView()
{
    QFETCH(bool, loading);
    QFETCH(QString, error);
    QFETCH(bool, spinner);
    QFETCH(QString, shown);
    QFETCH(bool, buttons);
    const SessionRules::SplashView view = SessionRules::splashView(loading, error);
    QCOMPARE(view.showsSpinner, spinner);
    QCOMPARE(view.errorText, shown);
    QCOMPARE(view.showsButtons, buttons);
}

void TestSessionRules::signInInputProblem_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("refused");
    QTest::newRow("both") << QStringLiteral("staff@sarvento.co.id") << QStringLiteral("rahasia") << false;
    // Three spaces count as an empty identifier, but the last row shows that a password made of
    // spaces is accepted, as spaces can be part of it.
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("rahasia") << true;
    QTest::newRow("no password") << QStringLiteral("SRV0001") << QString() << true;
    QTest::newRow("a password of spaces counts") << QStringLiteral("SRV0001") << QStringLiteral("  ") << false;
}

void TestSessionRules::signInInputProblem()
{
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(bool, refused);
    // An empty result means that the input may be sent.
    QCOMPARE(SessionRules::signInInputProblem(identifier, password),
             refused ? QStringLiteral("Email / NIK / No HP dan password wajib diisi.") : QString());
}

void TestSessionRules::tabs()
{
    // The labels stand in the order of the tab positions, so moving a tab in ShellRules means
    // moving its label here too.
    const QStringList labels{QStringLiteral("Beranda"), QStringLiteral("Aplikasi"), QStringLiteral("Aktivitas"),
                             QStringLiteral("Info"), QStringLiteral("Profil")};
    // The loop reads both lists up to tabCount, so the sizes are compared first.
    QCOMPARE(ShellRules::tabs().size(), ShellRules::tabCount);
    for (int index = 0; index < ShellRules::tabCount; ++index) {
        const ShellTabRecord& record = ShellRules::tabs()[index];
        QCOMPARE(record.label, labels[index]);
        // Position to tab and back must give the same number, or a selected position would open
        // another tab.
        QCOMPARE(ShellRules::indexOf(record.tab), index);
        QCOMPARE(ShellRules::tabAt(index), std::optional<ShellTab>(record.tab));
        // Only the info tab carries the unread badge.
        QCOMPARE(record.showsUnreadBadge, record.tab == ShellTab::Info);
    }
    QCOMPARE(ShellRules::tab(ShellTab::Info).icon, Icon::megaphone);
    // Positions just outside the range, -1 and 5 for five tabs, give no tab instead of a
    // neighbouring one.
    QVERIFY(!ShellRules::tabAt(-1));
    QVERIFY(!ShellRules::tabAt(5));
}

QTEST_GUILESS_MAIN(TestSessionRules)
#include "tst_session_rules.moc"
