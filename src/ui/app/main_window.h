// The program's one top-level window: the navigation stack of screens, the message bar and the
// session, which decides whether the shell or the sign-in screen shows.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class NavigationStack;
class Screen;
class Session;
class ShellPages;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Opens on the given screen (the splash, which checks the stored session, in normal use).
    explicit MainWindow(Screen* first, QWidget* parent = nullptr);
    ~MainWindow() override;

    NavigationStack* navigation() const { return m_navigation; }
    Session* session() const { return m_session; }

    // What the shell shows in its tabs; the program's own pages unless set.
    void setShellPages(std::function<std::unique_ptr<ShellPages>()> pages) { m_pages = std::move(pages); }

private:
    NavigationStack* m_navigation;
    Session* m_session;
    std::function<std::unique_ptr<ShellPages>()> m_pages;
};
