#include "login_screen.h"

#include "api_service.h"
#include "app_user.h"
#include "icon_font.h"
#include "message_bar.h"
#include "navigation_stack.h"
#include "push_notification_service.h"
#include "staff_main_shell.h"
#include "windows_notification_service.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* inputLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #0F172A; font-weight: 700;"));
    return label;
}

} // namespace

LoginScreen::LoginScreen(QWidget* parent)
    : Screen(QStringLiteral("Masuk"), parent)
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll);
    auto* centring = new QHBoxLayout(page);
    auto* column = new QWidget(page);
    column->setMaximumWidth(520);
    centring->addStretch();
    centring->addWidget(column, 1);
    centring->addStretch();
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(10);
    layout->addStretch();
    auto* logo = new QLabel(QStringLiteral("SARVENTO"), column);
    logo->setStyleSheet(QStringLiteral("color: #2563EB; font-size: 28px; font-weight: 900; letter-spacing: 4px;"));
    logo->setFixedHeight(92);
    layout->addWidget(logo);
    auto* welcome = new QLabel(QStringLiteral("Selamat datang"), column);
    welcome->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 800; color: #0F172A;"));
    layout->addWidget(welcome);
    auto* subtitle = new QLabel(QStringLiteral("Masuk untuk mengakses layanan dan sistem Sarvento."), column);
    subtitle->setStyleSheet(QStringLiteral("color: #64748B;"));
    layout->addWidget(subtitle);
    layout->addSpacing(12);

    const QString inputStyle =
        QStringLiteral("QLineEdit { background: white; border: 1px solid #E2E8F0; border-radius: 14px; padding: 12px; }"
                       "QLineEdit:focus { border-color: #2563EB; }");
    layout->addWidget(inputLabel(QStringLiteral("Email / NIK / No HP"), column));
    m_identifier = new QLineEdit(column);
    m_identifier->setObjectName(QStringLiteral("loginIdentifier"));
    m_identifier->setAccessibleName(QStringLiteral("Email / NIK / No HP"));
    m_identifier->setPlaceholderText(QStringLiteral("contoh: nama@sarvento.co.id"));
    m_identifier->addAction(IconFont::icon(Icon::account, QColor(0x64, 0x74, 0x8B)), QLineEdit::LeadingPosition);
    m_identifier->setStyleSheet(inputStyle);
    layout->addWidget(m_identifier);

    layout->addWidget(inputLabel(QStringLiteral("Password"), column));
    auto* passwordRow = new QWidget(column);
    auto* passwordLayout = new QHBoxLayout(passwordRow);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    m_password = new QLineEdit(passwordRow);
    m_password->setObjectName(QStringLiteral("loginPassword"));
    m_password->setAccessibleName(QStringLiteral("Password"));
    m_password->setPlaceholderText(QStringLiteral("Masukkan password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->addAction(IconFont::icon(Icon::lock, QColor(0x64, 0x74, 0x8B)), QLineEdit::LeadingPosition);
    m_password->setStyleSheet(inputStyle);
    m_reveal = new QToolButton(passwordRow);
    m_reveal->setObjectName(QStringLiteral("loginRevealPassword"));
    m_reveal->setAccessibleName(QStringLiteral("Tampilkan password"));
    m_reveal->setText(QStringLiteral("Lihat"));
    m_reveal->setCheckable(true);
    connect(m_reveal, &QToolButton::toggled, this, [this](bool visible) {
        m_password->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        m_reveal->setText(visible ? QStringLiteral("Sembunyi") : QStringLiteral("Lihat"));
        m_reveal->setAccessibleName(visible ? QStringLiteral("Sembunyikan password")
                                            : QStringLiteral("Tampilkan password"));
    });
    passwordLayout->addWidget(m_password, 1);
    passwordLayout->addWidget(m_reveal);
    layout->addWidget(passwordRow);
    layout->addSpacing(8);

    m_submit = new QPushButton(QStringLiteral("Masuk"), column);
    m_submit->setObjectName(QStringLiteral("loginSubmit"));
    m_submit->setAccessibleName(QStringLiteral("Masuk"));
    m_submit->setMinimumHeight(66);
    m_submit->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2563EB; color: white; border-radius: 22px; font-weight: 700; font-size: 16px; }"
        "QPushButton:disabled { background: rgba(37, 99, 235, 140); }"));
    layout->addWidget(m_submit);
    auto* note = new QLabel(QStringLiteral("Role dan akses aplikasi nanti otomatis mengikuti akun login."), column);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #64748B;"));
    layout->addWidget(note);
    layout->addStretch();

    setTabOrder(m_identifier, m_password);
    setTabOrder(m_password, m_reveal);
    setTabOrder(m_reveal, m_submit);
    connect(m_identifier, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, this, [this] { QCoro::connect(login(this), this, [] {}); });
    connect(m_submit, &QPushButton::clicked, this, [this] { QCoro::connect(login(this), this, [] {}); });
    m_identifier->setFocus();
}

void LoginScreen::setLoading(bool loading)
{
    m_loading = loading;
    m_identifier->setEnabled(!loading);
    m_password->setEnabled(!loading);
    m_reveal->setEnabled(!loading);
    m_submit->setEnabled(!loading);
    m_submit->setText(loading ? QStringLiteral("Memproses...") : QStringLiteral("Masuk"));
}

void LoginScreen::showFailure(const QString& text)
{
    if (MessageBar* bar = MessageBar::of(this)) {
        bar->showMessage(text, MessageBar::Kind::Failure);
    }
}

QCoro::Task<> LoginScreen::login(QPointer<LoginScreen> self)
{
    if (!self || self->m_loading) {
        co_return;
    }
    const QString identifier = self->m_identifier->text().trimmed();
    const QString password = self->m_password->text();
    if (identifier.isEmpty() || password.isEmpty()) {
        self->showFailure(QStringLiteral("Email / NIK / No HP dan password wajib diisi."));
        co_return;
    }
    self->setLoading(true);
    QString failure;
    try {
        const QJsonObject reply = co_await ApiService::login(identifier, password);
        const QJsonValue user = reply.value(QLatin1String("user"));
        if (!user.isObject()) {
            throw std::runtime_error("Data user tidak ditemukan dari Hub.");
        }
        const AppUser appUser = AppUser::fromApi(user.toObject());
        co_await PushNotificationService::registerTokenToHub();
        co_await WindowsNotificationService::start();
        if (self && self->isOpen() && self->navigation()) {
            self->navigation()->replaceAll(new StaffMainShell(appUser));
            co_return;
        }
    } catch (const std::exception& error) {
        failure = displayText(error);
    }
    if (self && self->isOpen()) {
        if (!failure.isEmpty()) {
            self->showFailure(failure);
        }
        self->setLoading(false);
    }
}
