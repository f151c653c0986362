/*
 * Lets the user change the sign-in password with three fields and one button. The button and the
 * Enter key both lead to save, which starts the coroutine saveWith. That one checks the texts
 * first and shows a message under each faulty field; texts without problems go to ProfileService
 * through the SendAction, whose busy state keeps a second send out. The page finishes with true
 * once the change has been saved.
 */
#include "screens/profile/security_page.h"

#include "async_task.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/form_field.h"
#include "kit/screen_guard.h"
#include "kit/send_action.h"
#include "kit/spacing.h"
#include "profile/profile_records.h"
#include "profile/profile_service.h"
#include "screens/profile/fixed_content_page.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

FormField* passwordField(const QString& label)
{
    auto* field = new FormField(label);
    field->lineEdit()->setEchoMode(QLineEdit::Password);
    field->lineEdit()->setAccessibleName(label);
    field->addPasswordToggle();
    // A message under the field goes once the field changes.
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, [field] { field->setError(QString()); });
    return field;
}

} // namespace

SecurityPage::SecurityPage(QWidget* parent)
    : Screen(QStringLiteral("Keamanan Akun"), parent)
    , m_current(passwordField(QStringLiteral("Password Saat Ini")))
    , m_password(passwordField(QStringLiteral("Password Baru")))
    , m_confirmation(passwordField(QStringLiteral("Konfirmasi Password Baru")))
    , m_save(new Button(QStringLiteral("Simpan Password"), Button::Variant::Primary))
    , m_send(new SendAction(m_save))
{
    setObjectName(QStringLiteral("securityPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new FixedContentPage(this);
    layout->addWidget(page);
    auto* card = new Card;
    QVBoxLayout* form = card->column(Card::Padding::regular);
    form->setSpacing(Spacing::item);
    form->addWidget(m_current);
    form->addWidget(m_password);
    form->addWidget(m_confirmation);
    m_save->setObjectName(QStringLiteral("savePasswordButton"));
    m_save->setMinimumHeight(54);
    form->addWidget(m_save);
    page->contentLayout()->addWidget(card);
    connect(m_save, &QPushButton::clicked, this, &SecurityPage::save);
    for (FormField* field : {m_current, m_password, m_confirmation}) {
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &SecurityPage::save);
    }
    // Focus given to the page lands in the first field, ready for typing.
    setFocusProxy(m_current->lineEdit());
}

QLineEdit* SecurityPage::currentPassword() const
{
    return m_current->lineEdit();
}

QLineEdit* SecurityPage::newPassword() const
{
    return m_password->lineEdit();
}

QLineEdit* SecurityPage::confirmation() const
{
    return m_confirmation->lineEdit();
}

bool SecurityPage::isSaving() const
{
    return m_send->isBusy();
}

void SecurityPage::save()
{
    AsyncTask::start(saveWith(this));
}

// Static, with a guarded pointer, as the page can be closed while the service answers. After the
// wait self must be checked before it is used.
QCoro::Task<> SecurityPage::saveWith(QPointer<SecurityPage> self)
{
    // Enter in a field comes here without passing the button, so the busy state is tested here
    // too.
    if (!self || self->m_send->isBusy()) {
        co_return;
    }
    const QString current = self->currentPassword()->text();
    const QString password = self->newPassword()->text();
    const QString confirmation = self->confirmation()->text();
    const ProfileRecords::PasswordProblems problems = ProfileRecords::passwordProblems(current, password, confirmation);
    // All three are set on each attempt, also with an empty text, which removes the message of an
    // earlier attempt.
    self->m_current->setError(problems.current);
    self->m_password->setError(problems.password);
    self->m_confirmation->setError(problems.confirmation);
    if (!problems.isEmpty()) {
        // Focus goes to the first field with a message, from top to bottom: with problems in the
        // new password and the confirmation, it is the new password.
        for (FormField* field : {self->m_current, self->m_password, self->m_confirmation}) {
            if (!field->error().isEmpty()) {
                field->input()->setFocus();
                break;
            }
        }
        co_return;
    }
    // The three texts go exactly as typed.
    auto saving = self->m_send->run(
        [current, password, confirmation] { return ProfileService::changePassword(current, password, confirmation); });
    const bool saved = co_await std::move(saving);
    // The guard is built after the wait, from a pointer that is null if the page was destroyed
    // meanwhile. A failed save leaves the page and its texts for another try.
    if (saved && ScreenGuard<SecurityPage>(self.data())) {
        self->finish(true);
    }
}
