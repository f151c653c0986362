#include "screens/session/login_screen.h"

#include "app/session.h"
#include "app_user.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/form_field.h"
#include "kit/message_bar.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/send_action.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "session/session_rules.h"
#include "session/session_service.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

LoginScreen::LoginScreen(QWidget* parent)
    : Screen(QStringLiteral("Masuk"), parent)
{
    setObjectName(QStringLiteral("loginScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scrolling page is no stop for the keyboard; its inputs are.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    auto* column = new QWidget;
    pageLayout->addWidget(new ReadableColumn(column, 520));
    scroll->setWidget(page);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    layout->addStretch();
    auto* logo = new TextLabel(QStringLiteral("SARVENTO"), "brandMark", column);
    logo->setFixedHeight(92);
    layout->addWidget(logo);
    layout->addWidget(new TextLabel(QStringLiteral("Selamat datang"), AppStyle::Role::title, column));
    layout->addWidget(new TextLabel(QStringLiteral("Masuk untuk mengakses layanan dan sistem Sarvento."),
                                    AppStyle::Role::secondary, column));
    layout->addSpacing(Spacing::item);

    m_identifierField = new FormField(QStringLiteral("Email / NIK / No HP"), nullptr, column);
    m_identifier = m_identifierField->lineEdit();
    m_identifier->setObjectName(QStringLiteral("loginIdentifier"));
    m_identifier->setPlaceholderText(QStringLiteral("contoh: nama@sarvento.co.id"));
    m_identifier->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_identifierField->setLeadingIcon(Icon::account);
    layout->addWidget(m_identifierField);

    m_passwordField = new FormField(QStringLiteral("Password"), nullptr, column);
    m_password = m_passwordField->lineEdit();
    m_password->setObjectName(QStringLiteral("loginPassword"));
    m_password->setPlaceholderText(QStringLiteral("Masukkan password"));
    m_passwordField->setLeadingIcon(Icon::lock);
    m_reveal = m_passwordField->addPasswordToggle();
    m_reveal->setObjectName(QStringLiteral("loginRevealPassword"));
    layout->addWidget(m_passwordField);
    m_error = new TextLabel(QString(), AppStyle::Role::error, column);
    m_error->setObjectName(QStringLiteral("loginError"));
    m_error->hide();
    layout->addWidget(m_error);
    layout->addSpacing(Spacing::tight);

    m_submit = new Button(QStringLiteral("Masuk"), Button::Variant::Primary, column);
    m_submit->setObjectName(QStringLiteral("loginSubmit"));
    m_submit->setProperty("size", QStringLiteral("large"));
    m_submit->setMinimumHeight(66);
    m_send = new SendAction(m_submit);
    layout->addWidget(m_submit);
    auto* note = new TextLabel(QStringLiteral("Role dan akses aplikasi nanti otomatis mengikuti akun login."),
                               AppStyle::Role::secondary, column);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    layout->addStretch();

    setTabOrder(m_identifier, m_password);
    setTabOrder(m_password, m_reveal);
    setTabOrder(m_reveal, m_submit);
    connect(m_send, &SendAction::busyChanged, this, [this](bool busy) { setInputsEnabled(!busy); });
    connect(m_send, &SendAction::failed, this, &LoginScreen::showError);
    for (QLineEdit* input : {m_identifier, m_password}) {
        connect(input, &QLineEdit::textEdited, this, [this] { showError(QString()); });
    }
    connect(m_identifier, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, this, [this] { AsyncTask::start(login()); });
    connect(m_submit, &QPushButton::clicked, this, [this] { AsyncTask::start(login()); });
    setFocusProxy(m_identifier);
}

bool LoginScreen::isLoading() const
{
    return m_send->isBusy();
}

void LoginScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Showing the screen again must not pull the keyboard away from a form that is already partly
    // filled in.
    if (m_identifier->text().isEmpty() && !m_password->hasFocus()) {
        m_identifier->setFocus(Qt::OtherFocusReason);
    }
}

void LoginScreen::setInputsEnabled(bool enabled)
{
    m_identifier->setEnabled(enabled);
    m_password->setEnabled(enabled);
    m_reveal->setEnabled(enabled);
}

void LoginScreen::showError(const QString& text)
{
    m_error->setText(text);
    m_error->setAccessibleName(text);
    m_error->setVisible(!text.isEmpty());
}

QCoro::Task<> LoginScreen::login()
{
    if (m_send->isBusy()) {
        co_return;
    }
    const QString identifier = m_identifier->text().trimmed();
    const QString password = m_password->text();
    if (const QString problem = SessionRules::signInInputProblem(identifier, password); !problem.isEmpty()) {
        MessageBar::post(this, problem, MessageBar::Kind::Failure);
        showError(problem);
        co_return;
    }
    QPointer<LoginScreen> self(this);
    // Named first: GCC 12 may destroy temporaries of a co_await expression twice.
    auto signingIn = m_send->run([self, identifier, password] { return signIn(self, identifier, password); });
    const bool signedIn = co_await std::move(signingIn);
    // The inputs were disabled while it ran; the keyboard goes back to the password to try again.
    const ScreenGuard<LoginScreen> guard(self.data());
    if (!signedIn && guard) {
        guard->m_password->setFocus(Qt::OtherFocusReason);
    }
}

QCoro::Task<QString> LoginScreen::signIn(QPointer<LoginScreen> self, QString identifier, QString password)
{
    const AppUser appUser = co_await SessionService::signIn(identifier, password);
    const QPointer<Session> session = self ? Session::of(self.data()) : nullptr;
    if (session) {
        auto preparing = session->prepare(Session::Entry::Password);
        co_await std::move(preparing);
    }
    const ScreenGuard<LoginScreen> guard(self.data());
    if (guard && session) {
        session->open(appUser);
    }
    co_return QString();
}
