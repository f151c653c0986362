#include "screens/forms/request_form_screen.h"

#include "app/data_changes.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/dialog.h"
#include "kit/file_picker_row.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/progress_line.h"
#include "kit/readable_column.h"
#include "kit/screen_guard.h"
#include "kit/shortcut_registry.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "screens/forms/profile_card.h"
#include "upload_progress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

RequestFormScreen::RequestFormScreen(const QString& title, const QString& submitText, QWidget* parent)
    : Screen(title, parent)
    , m_page(new LoadablePage(this))
    , m_profile(new ProfileCard)
    , m_form(new QVBoxLayout)
    , m_submit(new Button(submitText, Button::Variant::Primary))
    , m_send(new SendAction(m_submit))
    , m_progress(new ProgressLine)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // The page's content keeps the margins of every page.

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("requestForm"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::section);
    column->addWidget(m_profile);
    m_form->setSpacing(Spacing::section);
    column->addLayout(m_form);
    m_submit->setParent(content);
    m_submit->setObjectName(QStringLiteral("submitRequestButton"));
    m_submit->setMinimumHeight(48);
    column->addWidget(m_submit);
    m_progress->setObjectName(QStringLiteral("uploadProgress"));
    m_progress->setAccessibleName(QStringLiteral("Kemajuan unggahan"));
    m_progress->hide();
    column->addWidget(m_progress);
    // A form grows to a width that still reads well, then stays in the middle of a wide window.
    m_page->setContent(new ReadableColumn(content));
    m_page->contentLayout()->addStretch();

    // The hub's answer shows in the window's own colours; a failure in red like everywhere else.
    m_send->setSuccessKind(MessageBar::Kind::Plain);
    connect(m_submit, &QPushButton::clicked, this, &RequestFormScreen::submit);
    // Only an upload of this form's own send moves the line, and only one worth watching.
    connect(UploadProgress::instance(), &UploadProgress::progressed, m_progress, [this](qint64 sent, qint64 total) {
        constexpr qint64 worthShowing = 1024 * 1024;
        if (m_send->isBusy() && total >= worthShowing) {
            m_progress->setPercent(100.0 * double(sent) / double(total));
            m_progress->show();
        }
    });
    connect(m_send, &SendAction::busyChanged, m_progress, [this](bool busy) {
        if (!busy) {
            m_progress->hide();
            m_progress->setPercent(0);
        }
    });
    auto* shortcut =
        ShortcutRegistry::make(ShortcutRegistry::Id::submitRequestForm, this, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &RequestFormScreen::submit);
}

void RequestFormScreen::submit()
{
    AsyncTask::start(submitWith(this));
}

QCoro::Task<> RequestFormScreen::submitWith(QPointer<RequestFormScreen> self)
{
    if (!self || self->m_send->isBusy() || self->m_page->state() != LoadablePage::State::Ready) {
        co_return;
    }
    SendAction::Send send = self->prepareSend();
    if (!send) {
        co_return;
    }
    auto sending = self->m_send->run(std::move(send));
    const bool sent = co_await std::move(sending);
    if (sent && ScreenGuard<RequestFormScreen>(self.data())) {
        self->m_sent = true;
        DataChanges::announce(DataChanges::Family::Requests | DataChanges::Family::Notifications, self.data());
        self->finish(true);
    }
}

QCoro::Task<bool> RequestFormScreen::mayLeave()
{
    if (m_sent || !hasInput()) {
        co_return true;
    }
    // Members are read only before this point; the wait itself runs in a static coroutine that
    // does not use this.
    auto asking = askToDiscard(QPointer<RequestFormScreen>(this));
    co_return co_await std::move(asking);
}

QCoro::Task<bool> RequestFormScreen::askToDiscard(QPointer<RequestFormScreen> self)
{
    auto* dialog = new Dialog(self.data(), QStringLiteral("Buang isian?"),
                              QStringLiteral("Data yang sudah diisi dan file yang dipilih akan hilang."));
    dialog->setObjectName(QStringLiteral("discardDialog"));
    // The empty QVariant reads as false in toBool(), so this button keeps the form; only an answer
    // that converts to true lets it close.
    dialog->addButton(QStringLiteral("Lanjut Mengisi"), QVariant())->setObjectName(QStringLiteral("keepEditingButton"));
    dialog->addButton(QStringLiteral("Buang"), true, true, true)->setObjectName(QStringLiteral("discardButton"));
    auto asking = dialog->exec();
    const QVariant answer = co_await std::move(asking);
    co_return answer.toBool();
}

void RequestFormScreen::showMessage(const QString& text)
{
    MessageBar::post(this, text);
}

QWidget* RequestFormScreen::sectionTitle(const QString& title, const QString& subline)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::hair);
    layout->addWidget(new TextLabel(title, AppStyle::Role::heading, section));
    if (!subline.isEmpty()) {
        layout->addWidget(new TextLabel(subline, AppStyle::Role::secondary, section));
    }
    return section;
}

QPlainTextEdit* RequestFormScreen::multiLineInput(const QString& accessibleName)
{
    auto* input = new QPlainTextEdit;
    input->setAccessibleName(accessibleName);
    // Tab moves on to the next input as in the single-line fields; without this it would type a
    // tab character.
    input->setTabChangesFocus(true);
    // The limits follow the font: with a line spacing of 18 the input is at least 3 * 18 + 24 = 78
    // and at most 5 * 18 + 24 = 114 high.
    const int line = input->fontMetrics().lineSpacing();
    input->setMinimumHeight(3 * line + 24);
    input->setMaximumHeight(5 * line + 24);
    return input;
}

FilePickerRow* RequestFormScreen::filePicker(const QString& label, const QString& hint, const QStringList& extensions)
{
    auto* picker = new FilePickerRow(label, extensions, maximumFileSize);
    picker->setHint(hint);
    connect(picker, &FilePickerRow::refused, this, &RequestFormScreen::showMessage);
    return picker;
}

QVBoxLayout* RequestFormScreen::inputCard()
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("inputCard"));
    QVBoxLayout* inputs = card->column(Card::Padding::regular);
    inputs->setSpacing(Spacing::item);
    m_form->addWidget(card);
    return inputs;
}

void RequestFormScreen::clearsErrorOnChange(FormField* field)
{
    // The field is also the context of the connections, so they end with it. An input that is none
    // of the three types below is left unconnected, and its error then stays until the next
    // setError().
    const auto clear = [field] { field->setError(QString()); };
    QWidget* input = field->input();
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        connect(line, &QLineEdit::textChanged, field, clear);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(input)) {
        connect(text, &QPlainTextEdit::textChanged, field, clear);
    } else if (auto* choice = qobject_cast<QComboBox*>(input)) {
        connect(choice, &QComboBox::currentIndexChanged, field, clear);
    }
}

bool RequestFormScreen::showProblems(const QList<std::pair<FormField*, QString>>& fields)
{
    FormField* first = nullptr;
    // Goes through the whole list without stopping at the first problem, so that all messages show
    // at once and solved ones are cleared. With the second and third fields wrong, both are
    // marked, the second gets the focus and the result is false.
    for (const auto& [field, problem] : fields) {
        field->setError(problem);
        if (!problem.isEmpty() && !first) {
            first = field;
        }
    }
    if (first) {
        first->input()->setFocus();
    }
    return !first;
}
