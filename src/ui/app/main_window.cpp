#include "app/main_window.h"

#include "app/navigation_stack.h"
#include "app/screen.h"
#include "app/session.h"
#include "app/shell_pages.h"
#include "app/staff_main_shell.h"
#include "kit/message_bar.h"
#include "screens/session/login_screen.h"

MainWindow::MainWindow(Screen* first, QWidget* parent)
    : QMainWindow(parent)
    , m_navigation(new NavigationStack(this))
    , m_session(new Session(this))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    setGeometry(10, 10, 1280, 720);
    setCentralWidget(m_navigation);
    new MessageBar(this);
    // Signing in and out replaces the whole history: there is no way back across either.
    connect(m_session, &Session::signedIn, this, [this](const AppUser& user) {
        m_navigation->replaceAll(new StaffMainShell(user, m_session, m_pages ? m_pages() : nullptr));
    });
    connect(m_session, &Session::signedOut, this, [this] { m_navigation->replaceAll(new LoginScreen); });
    m_navigation->replaceAll(first);
}

MainWindow::~MainWindow()
{
    // Screens close before the session they may still ask for goes.
    delete m_navigation;
}
