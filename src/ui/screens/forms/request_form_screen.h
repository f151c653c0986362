// What the two request forms share: the staff profile loaded first, a scrolling form, the submit
// button that sends once, Ctrl+Enter, and a question before typed data is left behind.
#pragma once

#include "kit/button.h"
#include "kit/screen.h"
#include "kit/send_action.h"

#include <QCoro/QCoroTask>

class Button;
class FilePickerRow;
class FormField;
class LoadablePage;
class ProfileCard;
class ProgressLine;
class QPlainTextEdit;
class QVBoxLayout;

class RequestFormScreen : public Screen
{
    Q_OBJECT

public:
    LoadablePage* page() const { return m_page; }
    Button* submitButton() const { return m_submit; }
    // Shows under the button while a large upload is on its way.
    ProgressLine* uploadProgress() const { return m_progress; }
    bool isSubmitting() const { return m_send->isBusy(); }

    // Checks the form and sends it; closes with true once the hub took it.
    void submit();
    // A form holding typed data or chosen files asks before it is left.
    QCoro::Task<bool> mayLeave() override;

protected:
    RequestFormScreen(const QString& title, const QString& submitText, QWidget* parent = nullptr);

    // Where the inputs go, below the profile card.
    QVBoxLayout* formLayout() const { return m_form; }
    // A white card for inputs added at the end of the form; the column to put them in.
    QVBoxLayout* inputCard();
    ProfileCard* profileCard() const { return m_profile; }

    // Whether leaving would throw something away.
    virtual bool hasInput() const = 0;
    // Checks every field and shows what is wrong; the send to run, or nothing when a check failed.
    virtual SendAction::Send prepareSend() = 0;

    // A short message in the window's bar; it stays over the screen below when the form closes.
    void showMessage(const QString& text);
    static QWidget* sectionTitle(const QString& title, const QString& subline);
    // A text input of three to five lines.
    static QPlainTextEdit* multiLineInput(const QString& accessibleName);
    // A file row with the form's size limit; a refused file is said in the message bar.
    FilePickerRow* filePicker(const QString& label, const QString& hint, const QStringList& extensions);
    // The field's problem goes from under it as soon as the field changes.
    static void clearsErrorOnChange(FormField* field);
    // Shows each field's problem under it (and clears the others); the first problem's input takes
    // the keyboard. True when there was none.
    static bool showProblems(const QList<std::pair<FormField*, QString>>& fields);

    static constexpr qint64 maximumFileSize = 10 * 1024 * 1024;

private:
    static QCoro::Task<> submitWith(QPointer<RequestFormScreen> self);
    static QCoro::Task<bool> askToDiscard(QPointer<RequestFormScreen> self);

    LoadablePage* m_page;
    ProfileCard* m_profile;
    QVBoxLayout* m_form;
    Button* m_submit;
    SendAction* m_send;
    ProgressLine* m_progress;
    bool m_sent = false;
};
