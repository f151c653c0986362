// The first screen: checks the stored session and leads to the shell or to sign-in; when the
// session cannot be checked it says why and offers "Coba Lagi" and "Kembali ke Login".
#pragma once

#include "screen.h"

#include <QCoro/QCoroTask>

class QLabel;
class QProgressBar;
class QPushButton;

class SplashScreen : public Screen
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString errorMessage() const { return m_error; }

    static QCoro::Task<> checkSession(QPointer<SplashScreen> self);
    static QCoro::Task<> goToLogin(QPointer<SplashScreen> self, bool clearSession = false);

Q_SIGNALS:
    // Once, right after the splash was first drawn; the session check starts then.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showState();

    bool m_checkStarted = false;
    bool m_loading = true;
    QString m_error;
    QProgressBar* m_spinner;
    QLabel* m_errorLabel;
    QPushButton* m_retry;
    QPushButton* m_backToLogin;
};
