#include "screens/session/splash_screen.h"

#include "api_service.h"
#include "app/session.h"
#include "app_user.h"
#include "async_task.h"
#include "kit/app_icon.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/diagonal_gradient.h"
#include "kit/icon_font.h"
#include "kit/screen_guard.h"
#include "kit/spacing.h"
#include "kit/spinner.h"
#include "kit/text_label.h"
#include "kit/theme.h"
#include "palette.h"
#include "session/session_rules.h"
#include "session/session_service.h"

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QVBoxLayout>

namespace {

// The check waits for the first frame on screen, so the splash shows before anything slow; a
// window that starts minimised or hidden is never drawn, so it starts after this delay anyway.
constexpr int checkFallbackMs = 400;

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : Screen(QStringLiteral("Sarvento Access"), parent)
    , m_background(QColor::fromRgba(Palette::current().brand), QColor::fromRgba(Palette::current().brandDeep))
    , m_spinner(new Spinner(32, this))
    , m_errorLabel(new TextLabel(QString(), AppStyle::Role::onBrand, this))
    , m_retry(new Button(QStringLiteral("Coba Lagi"), Button::Variant::OnBrand, this))
    , m_backToLogin(new Button(QStringLiteral("Kembali ke Login"), Button::Variant::OnBrandText, this))
{
    setObjectName(QStringLiteral("splashScreen"));
    // The gradient is built from colours read at that moment, so a theme change needs a new one.
    connect(Theme::instance(), &Theme::changed, this, [this] {
        m_background = DiagonalGradient(QColor::fromRgba(Palette::current().brand),
                                        QColor::fromRgba(Palette::current().brandDeep));
    });
    auto* outer = new QHBoxLayout(this);
    auto* column = new QWidget(this);
    column->setMaximumWidth(520);
    outer->addStretch(1);
    // The column takes four of six parts of the width but stops at 520: a 600 wide window gives it
    // roughly 400, and a wide one leaves the rest to the stretches.
    outer->addWidget(column, 4);
    outer->addStretch(1);

    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(Spacing::item);
    layout->addStretch();
    auto* tile = new QLabel(column);
    AppStyle::setSurface(tile, AppStyle::Surface::whiteTile);
    tile->setFixedSize(96, 96);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(AppIcon::icon().pixmap(64, 64));
    tile->setAccessibleName(QStringLiteral("Sarvento Access"));
    layout->addWidget(tile, 0, Qt::AlignHCenter);
    auto* title = new TextLabel(QStringLiteral("Sarvento Access"), "onBrandTitle", column);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* tagline = new TextLabel(QStringLiteral("One access for Sarvento systems"), "onBrandSubtle", column);
    tagline->setAlignment(Qt::AlignCenter);
    layout->addWidget(tagline);

    m_spinner->setObjectName(QStringLiteral("splashSpinner"));
    m_spinner->setAccessibleName(QStringLiteral("Memeriksa sesi"));
    m_spinner->setColor(Qt::white);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_errorLabel->setObjectName(QStringLiteral("splashError"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_errorLabel);

    m_retry->setObjectName(QStringLiteral("splashRetryButton"));
    m_retry->setDefault(true);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_backToLogin->setObjectName(QStringLiteral("splashBackToLoginButton"));
    layout->addWidget(m_backToLogin, 0, Qt::AlignHCenter);
    layout->addStretch();

    // Goes straight to checkSession(), because startCheck() refuses to run a second time.
    connect(m_retry, &QPushButton::clicked, this, [this] { AsyncTask::start(checkSession()); });
    connect(m_backToLogin, &QPushButton::clicked, this, [this] { AsyncTask::start(goToLogin(true)); });
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(checkFallbackMs);
    connect(&m_fallback, &QTimer::timeout, this, &SplashScreen::startCheck);
    // Counts from construction; startCheck() stops it if the first frame comes sooner.
    m_fallback.start();
    // m_loading starts out true with no error, so the checking view is in place before the check
    // itself begins.
    showState();
}

void SplashScreen::showState()
{
    const SessionRules::SplashView view = SessionRules::splashView(m_loading, m_error);
    m_spinner->setVisible(view.showsSpinner);
    m_errorLabel->setVisible(!view.errorText.isEmpty());
    m_errorLabel->setText(view.errorText);
    // The test for a null icon makes this happen once; later failures reuse the icon.
    if (view.showsButtons && m_retry->icon().isNull()) {
        // Drawn when the buttons first show: loading the icon font would delay the first frame.
        m_retry->setIcon(IconFont::icon(Icon::refresh, Tone::info, 18));
    }
    m_retry->setVisible(view.showsButtons);
    m_backToLogin->setVisible(view.showsButtons);
}

void SplashScreen::startCheck()
{
    // Both triggers can arrive. The second finds the flag set and leaves, so checkStarted is
    // emitted once and the check is not doubled.
    if (m_checkStarted) {
        return;
    }
    m_checkStarted = true;
    m_fallback.stop();
    Q_EMIT checkStarted();
    AsyncTask::start(checkSession());
}

QCoro::Task<> SplashScreen::checkSession()
{
    return check(QPointer<SplashScreen>(this));
}

QCoro::Task<> SplashScreen::check(QPointer<SplashScreen> self)
{
    const ScreenGuard<SplashScreen> guard(self.data());
    if (!guard) {
        co_return;
    }
    guard->m_loading = true;
    guard->m_error.clear();
    guard->showState();
    std::optional<SessionRules::CheckFailure> failure;
    try {
        const std::optional<QString> token = co_await ApiService::token();
        if (!guard) {
            co_return;
        }
        if (!token || token->isEmpty()) {
            auto leaving = leaveForLogin(self, false);
            co_await std::move(leaving);
            co_return;
        }
        const AppUser appUser = co_await SessionService::currentUser();
        const QPointer<Session> session = guard ? Session::of(guard.get()) : nullptr;
        if (session) {
            auto preparing = session->prepare(Session::Entry::StoredToken);
            co_await std::move(preparing);
        }
        if (guard && session) {
            session->open(appUser);
        }
        co_return;
    } catch (const std::exception& error) {
        failure = SessionRules::checkFailure(error);
    }
    if (failure->signInAgain) {
        auto leaving = leaveForLogin(self, true);
        co_await std::move(leaving);
        co_return;
    }
    if (guard) {
        guard->m_loading = false;
        guard->m_error = failure->text;
        guard->showState();
    }
}

QCoro::Task<> SplashScreen::goToLogin(bool clearSession)
{
    return leaveForLogin(QPointer<SplashScreen>(this), clearSession);
}

// Clearing is awaited before the screen is looked at, so it is carried out even when the splash
// has already gone. Only the switch to sign-in needs the splash, to find its Session.
QCoro::Task<> SplashScreen::leaveForLogin(QPointer<SplashScreen> self, bool clearSession)
{
    if (clearSession) {
        co_await ApiService::clearLocalSession();
    }
    const ScreenGuard<SplashScreen> guard(self.data());
    if (guard) {
        // With no session open the window shows the sign-in screen.
        if (Session* session = Session::of(guard.get())) {
            session->requireSignIn();
        }
    }
}

void SplashScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_background.paint(painter, rect(), event->rect());
    // The stored session is read only after the first frame is on screen (not when drawn off screen).
    if (!m_framePainted && isVisible()) {
        // Set at once, so that a repaint before the timer fires does not queue a second start.
        m_framePainted = true;
        // A zero timer fires from the event loop, after this paint event has returned. With `this`
        // as context the call is dropped if the splash is deleted first.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT firstFramePainted();
            startCheck();
        });
    }
}
