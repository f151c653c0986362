/*
 * Fills the window with a navigation stack opened on the given screen. The stack and the message
 * bar have the window as parent, so Qt deletes them with it.
 */
#include "main_window.h"

#include "message_bar.h"
#include "navigation_stack.h"
#include "screen.h"

MainWindow::MainWindow(Screen* first, QWidget* parent)
    : QMainWindow(parent)
    , m_navigation(new NavigationStack(this))
{
    setWindowTitle(QStringLiteral("Sarvento Access"));
    setGeometry(10, 10, 1280, 720);
    setCentralWidget(m_navigation);
    new MessageBar(this);
    m_navigation->replaceAll(first);
}
