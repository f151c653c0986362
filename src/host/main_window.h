// The program's one top-level window: the navigation stack of screens and the message bar.
#pragma once

#include <QMainWindow>

class NavigationStack;
class Screen;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Opens on the given screen (the splash, which checks the stored session, in normal use).
    explicit MainWindow(Screen* first, QWidget* parent = nullptr);

    NavigationStack* navigation() const { return m_navigation; }

private:
    NavigationStack* m_navigation;
};
