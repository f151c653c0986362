// The program's one top-level window: the navigation stack of screens and the message bar.
#pragma once

#include <QMainWindow>

class NavigationStack;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const QString& hubAddress, QWidget* parent = nullptr);

    NavigationStack* navigation() const { return m_navigation; }

private:
    NavigationStack* m_navigation;
};
