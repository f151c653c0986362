#include "app/main_window.h"

#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "kit/message_bar.h"
#include "kit/screen.h"

MainWindow::MainWindow(Screen* first, ShellPagesFactory pages, QWidget* parent)
    : QMainWindow(parent)
    , m_navigation(new NavigationStack(this))
    , m_session(new Session(this))
    , m_pages(std::move(pages))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    setGeometry(10, 10, 1280, 720);
    setCentralWidget(m_navigation);
    new MessageBar(this);
    // Signing in and out replaces the whole history: there is no way back across either.
    connect(m_session, &Session::signedIn, this,
            [this](const AppUser& user) { m_navigation->replaceAll(new StaffMainShell(user, m_session, m_pages())); });
    connect(m_session, &Session::signedOut, this, [this] { m_navigation->replaceAll(m_pages()->signIn()); });
    m_navigation->replaceAll(first);
}

MainWindow::~MainWindow()
{
    // Screens close before the session they may still ask for goes.
    delete m_navigation;
}
