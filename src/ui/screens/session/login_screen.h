// Sign-in with an e-mail address, employee number (NIK) or phone number and a password.
#pragma once

#include "screen.h"

#include <QCoro/QCoroTask>

class QLineEdit;
class QPushButton;
class QToolButton;

class LoginScreen : public Screen
{
    Q_OBJECT

public:
    explicit LoginScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    static QCoro::Task<> login(QPointer<LoginScreen> self);

private:
    void setLoading(bool loading);
    void showFailure(const QString& text);

    QLineEdit* m_identifier;
    QLineEdit* m_password;
    QToolButton* m_reveal;
    QPushButton* m_submit;
    bool m_loading = false;
};
