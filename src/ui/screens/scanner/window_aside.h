// Takes the program's window out of sight while the screens are grabbed, so that the picture shows what
// lies under it, and brings it back as it was: shown, in front, active, the keyboard where it was.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class WindowAside
{
public:
    // The window that holds the widget, and where its keyboard is now; one that is minimised or hidden
    // already stays as it is.
    explicit WindowAside(QWidget* widget);
    ~WindowAside();
    WindowAside(const WindowAside&) = delete;
    WindowAside& operator=(const WindowAside&) = delete;

    bool isAway() const { return m_away; }
    // Hides the window and waits until the desktop has drawn what was under it.
    QCoro::Task<> leave();
    void comeBack();

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_away = false;
};
