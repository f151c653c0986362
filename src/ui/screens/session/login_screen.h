// Sign-in with an e-mail address, employee number (NIK) or phone number and a password.
#pragma once

#include "kit/screen.h"

#include <QCoro/QCoroTask>

class Button;
class FormField;
class QLineEdit;
class QToolButton;
class SendAction;
class TextLabel;

class LoginScreen : public Screen
{
    Q_OBJECT

public:
    explicit LoginScreen(QWidget* parent = nullptr);

    bool isLoading() const;
    // What went wrong with the last try; it stays under the fields until an input changes.
    TextLabel* errorLabel() const { return m_error; }
    // Signs in with what the inputs hold; nothing happens while a sign-in runs.
    QCoro::Task<> login();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<QString> signIn(QPointer<LoginScreen> self, QString identifier, QString password);
    void setInputsEnabled(bool enabled);
    void showError(const QString& text);

    FormField* m_identifierField;
    FormField* m_passwordField;
    QLineEdit* m_identifier;
    QLineEdit* m_password;
    QToolButton* m_reveal;
    TextLabel* m_error;
    Button* m_submit;
    SendAction* m_send;
};
