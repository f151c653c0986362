// The program's one top-level window: the navigation stack of screens, the message bar and the
// session, which decides whether the shell or the sign-in screen shows. It opens where the user
// last left it (size, place, maximised), on a screen that is there.
#pragma once

#include "app/shell_pages.h"

#include <QMainWindow>

class NavigationStack;
class Screen;
class Session;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Opens on the given screen (the splash, which checks the stored session, in normal use); the pages
    // give the sign-in screen and the shell's tabs.
    MainWindow(Screen* first, ShellPagesFactory pages, QWidget* parent = nullptr);
    ~MainWindow() override;

    NavigationStack* navigation() const { return m_navigation; }
    Session* session() const { return m_session; }

    // What the next shell and sign-in screen are made from.
    void setShellPages(ShellPagesFactory pages) { m_pages = std::move(pages); }

    // Where the window's place is kept between runs, in the application's settings.
    static constexpr char geometryKey[] = "window/geometry";
    // The place of the first run, in logical pixels.
    static constexpr QRect firstPlace{10, 10, 1280, 720};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void restorePlace();
    void keepOnAScreen();

    NavigationStack* m_navigation;
    Session* m_session;
    ShellPagesFactory m_pages;
};
