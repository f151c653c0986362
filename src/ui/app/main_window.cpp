#include "app/main_window.h"

#include "app/navigation_stack.h"
#include "app/session.h"
#include "app/staff_main_shell.h"
#include "app/window_keys.h"
#include "kit/message_bar.h"
#include "kit/screen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

MainWindow::MainWindow(Screen* first, ShellPagesFactory pages, QWidget* parent)
    : QMainWindow(parent)
    , m_navigation(new NavigationStack(this))
    , m_session(new Session(this))
    , m_pages(std::move(pages))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    restorePlace();
    setCentralWidget(m_navigation);
    new MessageBar(this);
    new WindowKeys(this);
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

void MainWindow::restorePlace()
{
    const QByteArray saved = QSettings().value(QLatin1String(geometryKey)).toByteArray();
    if (saved.isEmpty() || !restoreGeometry(saved)) {
        // The frame's corner at the origin, as a window made with that place would have it.
        resize(firstPlace.size());
        move(firstPlace.topLeft());
    }
    keepOnAScreen();
}

void MainWindow::keepOnAScreen()
{
    // The top of the window, where it is grabbed and moved, has to be on one of the screens there are
    // now: the screen it was last on may be gone, or smaller.
    const QRect place = geometry();
    const QPoint grip(place.center().x(), place.top() + 8);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(grip)) {
            return;
        }
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) {
        return;
    }
    const QRect available = primary->availableGeometry();
    QRect moved(QPoint(), place.size().boundedTo(available.size()));
    moved.moveCenter(available.center());
    setGeometry(moved);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(QLatin1String(geometryKey), saveGeometry());
    QMainWindow::closeEvent(event);
}
