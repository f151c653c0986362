// "Keamanan Akun": changing the sign-in password.
#pragma once

#include "kit/screen.h"

#include <QCoro/QCoroTask>

class Button;
class FormField;
class QLineEdit;
class SendAction;

class SecurityPage : public Screen
{
    Q_OBJECT

public:
    explicit SecurityPage(QWidget* parent = nullptr);

    QLineEdit* currentPassword() const;
    QLineEdit* newPassword() const;
    QLineEdit* confirmation() const;
    Button* saveButton() const { return m_save; }
    bool isSaving() const;

    void save();

private:
    // Takes a guarded pointer, since the page may be destroyed before the task ends.
    static QCoro::Task<> saveWith(QPointer<SecurityPage> self);

    FormField* m_current;
    FormField* m_password;
    FormField* m_confirmation;
    Button* m_save;
    // Must stay below m_save: members are initialised in the order they are declared, and this one
    // is built from the button.
    SendAction* m_send;
};
