#include "splash_screen.h"

#include "api_service.h"
#include "app_user.h"
#include "icon_font.h"
#include "login_screen.h"
#include "navigation_stack.h"
#include "staff_main_shell.h"
#include "windows_notification_service.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent)
    : Screen(QStringLiteral("Sarvento Access"), parent)
    , m_spinner(new QProgressBar(this))
    , m_errorLabel(new QLabel(this))
    , m_retry(new QPushButton(QStringLiteral("Coba Lagi"), this))
    , m_backToLogin(new QPushButton(QStringLiteral("Kembali ke Login"), this))
{
    setObjectName(QStringLiteral("splashScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->addStretch();

    auto* icon = new QLabel(this);
    icon->setFixedSize(96, 96);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFont(IconFont::font(56));
    icon->setText(IconFont::glyph(Icon::appsGrid));
    icon->setStyleSheet(QStringLiteral("background: white; border-radius: 24px; color: #2563EB;"));
    layout->addWidget(icon, 0, Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("Sarvento Access"), this);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 30px; font-weight: 800;"));
    layout->addWidget(title, 0, Qt::AlignCenter);
    auto* tagline = new QLabel(QStringLiteral("One access for Sarvento systems"), this);
    tagline->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 199);"));
    layout->addWidget(tagline, 0, Qt::AlignCenter);

    m_spinner->setObjectName(QStringLiteral("splashSpinner"));
    m_spinner->setAccessibleName(QStringLiteral("Memeriksa sesi"));
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedWidth(120);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_errorLabel->setObjectName(QStringLiteral("splashError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setMaximumWidth(480);
    m_errorLabel->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(m_errorLabel, 0, Qt::AlignCenter);

    m_retry->setObjectName(QStringLiteral("splashRetryButton"));
    m_retry->setAccessibleName(m_retry->text());
    m_retry->setIcon(IconFont::icon(Icon::refresh, QColor(0x25, 0x63, 0xEB), 18));
    m_retry->setDefault(true);
    m_retry->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #2563EB; border-radius: 12px; "
                                          "padding: 10px 22px; font-weight: 700; }"));
    layout->addWidget(m_retry, 0, Qt::AlignCenter);
    m_backToLogin->setObjectName(QStringLiteral("splashBackToLoginButton"));
    m_backToLogin->setAccessibleName(m_backToLogin->text());
    m_backToLogin->setFlat(true);
    m_backToLogin->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; }"));
    layout->addWidget(m_backToLogin, 0, Qt::AlignCenter);
    layout->addStretch();

    connect(m_retry, &QPushButton::clicked, this, [this] { QCoro::connect(checkSession(this), this, [] {}); });
    connect(m_backToLogin, &QPushButton::clicked, this, [this] { QCoro::connect(goToLogin(this, true), this, [] {}); });
    showState();
}

void SplashScreen::showState()
{
    m_spinner->setVisible(m_loading);
    m_errorLabel->setVisible(!m_loading);
    m_errorLabel->setText(m_error.isEmpty() ? QStringLiteral("Koneksi ke server terputus.") : m_error);
    m_retry->setVisible(!m_loading);
    m_backToLogin->setVisible(!m_loading);
}

QCoro::Task<> SplashScreen::checkSession(QPointer<SplashScreen> self)
{
    if (!self || !self->isOpen()) {
        co_return;
    }
    self->m_loading = true;
    self->m_error.clear();
    self->showState();
    bool refused = false;
    QString failure;
    try {
        const std::optional<QString> token = co_await ApiService::token();
        if (!self || !self->isOpen()) {
            co_return;
        }
        if (!token || token->isEmpty()) {
            co_await goToLogin(self);
            co_return;
        }
        const QJsonObject reply = co_await ApiService::me();
        const QJsonValue user = reply.value(QLatin1String("user"));
        if (!user.isObject()) {
            throw ApiException(QStringLiteral("Data user tidak ditemukan."));
        }
        const AppUser appUser = AppUser::fromApi(user.toObject());
        co_await WindowsNotificationService::start();
        if (self && self->isOpen() && self->navigation()) {
            self->navigation()->replaceAll(new StaffMainShell(appUser));
        }
        co_return;
    } catch (const ApiException& error) {
        // Only the hub's own refusal drops the stored token; a failed check keeps it.
        refused = error.statusCode() == 401 || error.statusCode() == 403;
        failure = error.message();
    } catch (const std::exception&) {
        failure = QStringLiteral("Koneksi ke server terputus. Silakan coba lagi.");
    }
    if (refused) {
        co_await goToLogin(self, true);
        co_return;
    }
    if (self && self->isOpen()) {
        self->m_loading = false;
        self->m_error = failure;
        self->showState();
    }
}

QCoro::Task<> SplashScreen::goToLogin(QPointer<SplashScreen> self, bool clearSession)
{
    if (clearSession) {
        co_await ApiService::clearLocalSession();
    }
    if (self && self->isOpen() && self->navigation()) {
        self->navigation()->replaceAll(new LoginScreen);
    }
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0x25, 0x63, 0xEB));
    gradient.setColorAt(1, QColor(0x1E, 0x40, 0xAF));
    painter.fillRect(rect(), gradient);
    // The stored session is read only after the first frame is on screen (not when drawn off screen).
    if (!m_checkStarted && isVisible()) {
        m_checkStarted = true;
        QTimer::singleShot(0, this, [this] {
            Q_EMIT firstFramePainted();
            QCoro::connect(checkSession(this), this, [] {});
        });
    }
}
