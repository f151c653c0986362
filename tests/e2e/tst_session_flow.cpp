/*
 * Drives the splash screen, the session check and the sign-in screen through key presses and
 * clicks, then checks the visible page, the stored token and the requests sent. Each test gets a
 * new harness with its own credential store; a test that needs a token puts it there before
 * opening the window, because the splash screen looks for it on its own. Some tests talk to the
 * hub started once for the whole run, others to a scripted local server whose replies and request
 * list they control. Page changes are asynchronous, so tests wait for the expected page before
 * touching its widgets.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "app/staff_main_shell.h"
#include "kit/button.h"
#include "kit/message_bar.h"
#include "kit/spinner.h"
#include "kit/text_label.h"
#include "screen_harness.h"
#include "screens/default_shell_pages.h"
#include "screens/session/login_screen.h"
#include "screens/session/splash_screen.h"
#include "test_http_server.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Start, session check and sign-in with the program's real widgets against the real hub.
class TestSessionFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; if the hub does not start, QtTest skips them all instead of
    // letting each one fail.
    void initTestCase();
    void init();
    void cleanup();

    void noTokenOpensSignInWithoutAHubCall();
    void signInByEachIdentifier_data();
    void signInByEachIdentifier();
    void wrongPasswordKeepsTheInputs();
    void emptyInputsSendNothing();
    void refusedTokenIsClearedAndSignInOpens();
    void unreachableHubKeepsTheToken();
    void replyWithoutUser();
    void splashKeepsTheTokenUnlessRefused_data();
    void splashKeepsTheTokenUnlessRefused();
    void identifierHasTheFocusAndTabMovesOn();
    void passwordIsSentAsTyped();
    void enterWhileSigningInSendsNothingMore();
    void signInReplyWithoutUserKeepsTheToken();
    void checkRunsInAWindowThatIsNeverDrawn();

private:
    // Opens the splash screen against the given hub address and fills m_window and m_stack; tokens
    // and scripted replies must be in place before the call.
    void openWindow(const QString& baseUrl);
    // Types the identifier and the password into the sign-in screen and presses Enter; the password input.
    QLineEdit* signInWith(const QString& identifier, const QString& password);
    // Gives null while another kind of page is on top, so QTRY_VERIFY(top<LoginScreen>()) waits
    // for a page change as well as checking it.
    template<typename T>
    T* top() const
    {
        return qobject_cast<T*>(m_stack->top());
    }

    // Replaced for every test, so no token or window carries over into the next one.
    std::unique_ptr<ScreenHarness> m_harness;
    // Not owned here. It is taken from the harness in init(), so a test can fill the store before
    // a window exists.
    MemoryCredentialStore* m_store = nullptr;
    // Like m_stack, it is set by openWindow() and must not be used before that call or after
    // cleanup().
    QWidget* m_window = nullptr;
    NavigationStack* m_stack = nullptr;
};

void TestSessionFlow::initTestCase()
{
    QVERIFY(ScreenHarness::startHub());
}

void TestSessionFlow::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    m_store = &m_harness->credentials();
}

void TestSessionFlow::cleanup()
{
    m_harness.reset();
}

void TestSessionFlow::openWindow(const QString& baseUrl)
{
    ApiService::Timeouts timeouts;
    // Keeps the attempt on a closed port short, so the error appears well within the 5 seconds
    // that unreachableHubKeepsTheToken() allows.
    timeouts.connect = std::chrono::milliseconds(500);
    // The address has to be set before the splash screen opens, or the session check could go to
    // another one.
    m_harness->pointAt(baseUrl, timeouts);
    m_window = m_harness->open(new SplashScreen);
    m_window->resize(1000, 700);
    m_stack = m_harness->window()->navigation();
}

QLineEdit* TestSessionFlow::signInWith(const QString& identifier, const QString& password)
{
    QTest::keyClicks(m_window->findChild<QLineEdit*>(QStringLiteral("loginIdentifier")), identifier);
    auto* input = m_window->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
    QTest::keyClicks(input, password);
    // Enter in the password input submits the form, so no click on the button is needed.
    QTest::keyClick(input, Qt::Key_Return);
    return input;
}

void TestSessionFlow::noTokenOpensSignInWithoutAHubCall()
{
    TestHttpServer server;
    openWindow(server.baseUrl());
    // The store is empty in this test, so the splash screen has nothing to check and moves on by
    // itself.
    QTRY_VERIFY(top<LoginScreen>());
    QVERIFY(server.requests().isEmpty());
}

void TestSessionFlow::signInByEachIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    // Names the account behind the identifier: it is used to look up the password and is also the
    // address the signed-in user must have.
    QTest::addColumn<QString>("email");
    // The spaces around the address are deliberate: sign-in must succeed as if they had not been
    // typed.
    QTest::newRow("e-mail") << " staff@sarvento.co.id "
                            << "staff@sarvento.co.id";
    QTest::newRow("employee number") << "SRV0002"
                                     << "leader@sarvento.co.id";
    QTest::newRow("phone") << "081200000004"
                           << "trainee@sarvento.co.id";
}

void TestSessionFlow::signInByEachIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, email);
    openWindow(ScreenHarness::hub().baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    QTest::keyClicks(m_window->findChild<QLineEdit*>(QStringLiteral("loginIdentifier")), identifier);
    auto* password = m_window->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
    QTest::keyClicks(password, ScreenHarness::hub().password(email));
    QTest::keyClick(password, Qt::Key_Return);
    QTRY_VERIFY(top<StaffMainShell>());
    // Shows that the identifier led to the right account, not just that some sign-in worked:
    // SRV0002 must give the leader's address.
    QCOMPARE(top<StaffMainShell>()->currentUser().email(), email);
    // The row's tag becomes part of the file name, with dashes for spaces: "employee number" is
    // saved as shell-employee-number.png.
    m_window->grab().save(QStringLiteral(SARVENTO_TEST_OUTPUT "/shell-%1.png")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    // No way back to the sign-in screen.
    QCOMPARE(m_stack->depth(), 1);
    // back() must refuse: the shell has taken the place of the earlier pages instead of lying on
    // top of them.
    QVERIFY(!m_stack->back());
    QVERIFY(!m_store->entries.value(QStringLiteral("access_token")).isEmpty());
}

void TestSessionFlow::wrongPasswordKeepsTheInputs()
{
    openWindow(ScreenHarness::hub().baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    auto* identifier = m_window->findChild<QLineEdit*>(QStringLiteral("loginIdentifier"));
    auto* password = m_window->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
    // Keyboard focus is settled only in an active window, and the focus check further down relies
    // on it.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClicks(identifier, QStringLiteral("hrd@sarvento.co.id"));
    QTest::keyClicks(password, QStringLiteral(" salah "));
    auto* submit = m_window->findChild<QPushButton*>(QStringLiteral("loginSubmit"));
    // Puts the focus on the button before the attempt, so finding it in the password input
    // afterwards proves that the screen moved it there.
    submit->setFocus(Qt::MouseFocusReason);
    MessageBar* bar = MessageBar::of(m_stack);
    // Shortened before the click, so the test can soon see the bar gone while the label under the
    // fields remains.
    bar->setDuration(std::chrono::milliseconds(300));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->text(), QStringLiteral("Email / NIK / No HP atau password salah."));
    QTRY_VERIFY(!top<LoginScreen>()->isLoading());
    // The bar goes; the reason stays under the fields until the user changes one.
    TextLabel* error = top<LoginScreen>()->errorLabel();
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Email / NIK / No HP atau password salah."));
    QCOMPARE(error->accessibleName(), error->text());
    // Both positions are converted to window coordinates, as the widgets may have different
    // parents; the error must lie between the password and the button.
    QVERIFY(error->mapTo(m_window, QPoint()).y() > password->mapTo(m_window, QPoint()).y());
    QVERIFY(error->mapTo(m_window, QPoint()).y() < submit->mapTo(m_window, QPoint()).y());
    QCOMPARE(identifier->text(), QStringLiteral("hrd@sarvento.co.id"));
    QCOMPARE(password->text(), QStringLiteral(" salah "));
    QVERIFY(identifier->isEnabled());
    // The inputs were off while it ran; the keyboard is back in the password, ready to correct it.
    QCOMPARE(QApplication::focusWidget(), password);
    // The key goes to whichever widget has the focus, as a user's would. It removes only the
    // trailing space, and that single change must hide the error.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(password->text(), QStringLiteral(" salah"));
    QVERIFY(!error->isVisible());
}

void TestSessionFlow::emptyInputsSendNothing()
{
    TestHttpServer server;
    openWindow(server.baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    // Three spaces count as empty, although a password is given.
    QTest::keyClicks(m_window->findChild<QLineEdit*>(QStringLiteral("loginIdentifier")), QStringLiteral("   "));
    QTest::keyClicks(m_window->findChild<QLineEdit*>(QStringLiteral("loginPassword")), QStringLiteral("rahasia"));
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("loginSubmit")), Qt::LeftButton);
    // Compared without waiting: the refusal is made on the spot, before any network call.
    QCOMPARE(MessageBar::of(m_stack)->text(), QStringLiteral("Email / NIK / No HP dan password wajib diisi."));
    QCOMPARE(top<LoginScreen>()->errorLabel()->text(), QStringLiteral("Email / NIK / No HP dan password wajib diisi."));
    QVERIFY(top<LoginScreen>()->errorLabel()->isVisible());
    // Lets the event loop run for a moment, so that a request sent by mistake would reach the
    // server and be counted.
    QTest::qWait(100);
    QVERIFY(server.requests().isEmpty());
}

void TestSessionFlow::refusedTokenIsClearedAndSignInOpens()
{
    // The hub never issued this token and so refuses it, which must remove it from the store.
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("dicabut"));
    openWindow(ScreenHarness::hub().baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    QVERIFY(!m_store->entries.contains(QStringLiteral("access_token")));
}

void TestSessionFlow::unreachableHubKeepsTheToken()
{
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("masih-berlaku"));
    openWindow(QStringLiteral("http://127.0.0.1:%1/api/mobile").arg(closedPort()));
    auto* error = m_window->findChild<QLabel*>(QStringLiteral("splashError"));
    // The limit is 5 seconds, ten times the connect timeout set in openWindow().
    QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 5000);
    QCOMPARE(error->text(), QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet."));
    // The whole text shows, on as many lines as it needs, in a wide window and a narrow one.
    for (const int width : {1280, 420}) {
        m_window->resize(width, 700);
        // The resize reaches the label through layout events, which must be handled before its
        // size is measured.
        QCoreApplication::processEvents();
        // heightForWidth() is the height the wrapped text needs at the current width; a smaller
        // label would cut off lines.
        QVERIFY2(error->height() >= error->heightForWidth(error->width()), qPrintable(QString::number(width)));
        QVERIFY(error->width() >= 200);
    }
    QVERIFY(m_window->findChild<QPushButton*>(QStringLiteral("splashRetryButton"))->isVisible());
    auto* back = m_window->findChild<QPushButton*>(QStringLiteral("splashBackToLoginButton"));
    QVERIFY(back->isVisible());
    // Being offline says nothing about the token, so it stays until the user chooses to go back to
    // sign-in, which removes it.
    QCOMPARE(m_store->entries.value(QStringLiteral("access_token")), QStringLiteral("masih-berlaku"));

    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(top<LoginScreen>());
    QVERIFY(!m_store->entries.contains(QStringLiteral("access_token")));
}

void TestSessionFlow::replyWithoutUser()
{
    TestHttpServer server;
    // A successful status is not enough: without a user in the reply the splash screen stays and
    // shows an error.
    server.enqueue(ScriptedReply::json(200, R"({"success": true})"));
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("t"));
    openWindow(server.baseUrl());
    auto* error = m_window->findChild<QLabel*>(QStringLiteral("splashError"));
    QTRY_VERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Data user tidak ditemukan."));
}

void TestSessionFlow::splashKeepsTheTokenUnlessRefused_data()
{
    QTest::addColumn<int>("status");
    // True for the two statuses that refuse the token itself; with the others it may still be good
    // and must be kept.
    QTest::addColumn<bool>("cleared");
    QTest::newRow("401") << 401 << true;
    QTest::newRow("403") << 403 << true;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("503") << 503 << false;
}

void TestSessionFlow::splashKeepsTheTokenUnlessRefused()
{
    QFETCH(int, status);
    QFETCH(bool, cleared);
    TestHttpServer server;
    // A GET meeting 503 is tried twice.
    server.enqueue(ScriptedReply::json(status, R"({"success": false})"));
    server.enqueue(ScriptedReply::json(status, R"({"success": false})"));
    m_store->entries.insert(QStringLiteral("access_token"), QStringLiteral("tersimpan"));
    openWindow(server.baseUrl());
    if (cleared) {
        QTRY_VERIFY(top<LoginScreen>());
        QVERIFY(!m_store->entries.contains(QStringLiteral("access_token")));
    } else {
        auto* error = m_window->findChild<QLabel*>(QStringLiteral("splashError"));
        QTRY_VERIFY(error->isVisible());
        QVERIFY(!error->text().isEmpty());
        // The splash screen must still be on top, so the user is not sent to sign in again over a
        // server error.
        QVERIFY(top<SplashScreen>());
        QCOMPARE(m_store->entries.value(QStringLiteral("access_token")), QStringLiteral("tersimpan"));
    }
}

void TestSessionFlow::identifierHasTheFocusAndTabMovesOn()
{
    openWindow(ScreenHarness::hub().baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* identifier = m_window->findChild<QLineEdit*>(QStringLiteral("loginIdentifier"));
    auto* password = m_window->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
    QTRY_VERIFY(identifier->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(password->hasFocus());
    // Then the eye, the button, and round again: no stop that shows nothing (the scrolling page).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->findChild<QWidget*>(QStringLiteral("loginRevealPassword")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->findChild<QWidget*>(QStringLiteral("loginSubmit")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), identifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The icons in front of the inputs are decorations: no buttons, nothing to reach with Tab.
    for (QWidget* input : {static_cast<QWidget*>(identifier), static_cast<QWidget*>(password)}) {
        // A button found inside an input must have an accessible name, which a purely decorative
        // icon would lack; the failing button's object name is printed.
        for (const QAbstractButton* button : input->findChildren<QAbstractButton*>()) {
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        }
    }
    QCOMPARE(m_window->findChild<QToolButton*>(QStringLiteral("loginRevealPassword"))->accessibleName(),
             QStringLiteral("Tampilkan password"));
}

void TestSessionFlow::passwordIsSentAsTyped()
{
    TestHttpServer server;
    server.enqueue(ScriptedReply::json(401, R"({"message": "Email / NIK / No HP atau password salah."})"));
    openWindow(server.baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    // Both values are typed with spaces around them, but only the identifier loses them: " SRV0001
    // " is sent as "SRV0001", while " rahasia " keeps both spaces.
    signInWith(QStringLiteral(" SRV0001 "), QStringLiteral(" rahasia "));
    // Waits until the request has arrived, because first() below needs a list that is not empty.
    QTRY_COMPARE(server.requests().size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().first().body).object();
    QCOMPARE(sent.value(QStringLiteral("login")).toString(), QStringLiteral("SRV0001"));
    QCOMPARE(sent.value(QStringLiteral("password")).toString(), QStringLiteral(" rahasia "));
}

void TestSessionFlow::enterWhileSigningInSendsNothingMore()
{
    TestHttpServer server;
    server.enqueue(ScriptedReply{401, R"({"message": "Salah."})", "application/json", 400});
    openWindow(server.baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    QLineEdit* password = signInWith(QStringLiteral("SRV0001"), QStringLiteral("rahasia"));
    // Read right after Enter, without waiting: the screen must be busy before the reply comes.
    QVERIFY(top<LoginScreen>()->isLoading());
    auto* submit = m_window->findChild<Button*>(QStringLiteral("loginSubmit"));
    // While it runs the button shows a spinner instead of its text, and nothing more can be sent.
    QVERIFY(submit->text().isEmpty() && submit->spinner()->isVisible() && !submit->isEnabled());
    QVERIFY(!password->isEnabled());
    // Both ways of submitting are tried again while the first request is still running; the count
    // of one below shows that neither got through.
    QTest::keyClick(password, Qt::Key_Return);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(!top<LoginScreen>()->isLoading());
    QCOMPARE(server.requests().size(), 1);
    // The button gets its text back once the reply has been handled, even after a failure.
    QCOMPARE(submit->text(), QStringLiteral("Masuk"));
}

void TestSessionFlow::signInReplyWithoutUserKeepsTheToken()
{
    TestHttpServer server;
    // The reply has a token but no user, so sign-in cannot be completed although the hub accepted
    // it.
    server.enqueue(ScriptedReply::json(200, R"({"success": true, "token": "token-tanpa-user"})"));
    openWindow(server.baseUrl());
    QTRY_VERIFY(top<LoginScreen>());
    signInWith(QStringLiteral("SRV0001"), QStringLiteral("rahasia"));
    MessageBar* bar = MessageBar::of(m_stack);
    QTRY_COMPARE(bar->text(), QStringLiteral("Data user tidak ditemukan dari Hub."));
    QCOMPARE(bar->kind(), MessageBar::Kind::Failure);
    QVERIFY(top<LoginScreen>());
    // The token came and was stored: the next start checks the session with it.
    QCOMPARE(m_store->entries.value(QStringLiteral("access_token")), QStringLiteral("token-tanpa-user"));
}

void TestSessionFlow::checkRunsInAWindowThatIsNeverDrawn()
{
    // Started minimised: the window is never drawn, and the session is checked all the same.
    TestHttpServer server;
    m_harness->pointAt(server.baseUrl());
    // The window is built directly and show() is never called, so nothing in the session check may
    // wait for a paint or show event.
    MainWindow window(new SplashScreen, DefaultShellPages::factory());
    QVERIFY(!window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen*>(window.navigation()->top()), 3000);
    // The store holds no token, so the check ends at sign-in without asking the server.
    QVERIFY(server.requests().isEmpty());
}

QTEST_MAIN(TestSessionFlow)
#include "tst_session_flow.moc"
