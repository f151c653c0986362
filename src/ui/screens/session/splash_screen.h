// The first screen: checks the stored session and leads to the shell or to sign-in; when the
// session cannot be checked it says why and offers "Coba Lagi" and "Kembali ke Login".
#pragma once

#include "kit/diagonal_gradient.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QTimer>

class Button;
class Spinner;
class TextLabel;

class SplashScreen : public Screen
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString errorMessage() const { return m_error; }

    QCoro::Task<> checkSession();
    QCoro::Task<> goToLogin(bool clearSession = false);

Q_SIGNALS:
    // Once, right after the splash was first drawn on screen.
    void firstFramePainted();
    // Once, when the session check first starts: after the first frame, or after a short delay for
    // a window that is not drawn (started minimised).
    void checkStarted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<> check(QPointer<SplashScreen> self);
    static QCoro::Task<> leaveForLogin(QPointer<SplashScreen> self, bool clearSession);
    void startCheck();
    void showState();

    bool m_checkStarted = false;
    bool m_framePainted = false;
    bool m_loading = true;
    QString m_error;
    QTimer m_fallback;
    DiagonalGradient m_background;
    Spinner* m_spinner;
    TextLabel* m_errorLabel;
    Button* m_retry;
    Button* m_backToLogin;
};
