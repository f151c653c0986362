// Tells the lifecycle of the window that shows a widget: losing the activation makes it inactive, minimising it
// hidden, hiding it paused, closing it detached, and becoming the active window again resumes it.
#pragma once

#include "academy/quiz_leave_monitor.h"

#include <QObject>
#include <QPointer>

class QWidget;

class WindowLifecycle : public QObject
{
    Q_OBJECT

public:
    using State = QuizLeaveMonitor::WindowState;

    // Watches the window of the widget once attached; the widget owns the watch.
    explicit WindowLifecycle(QWidget* widget);
    ~WindowLifecycle() override;

    // Follows the widget's current window (call when it shows); a window watched before is let go.
    void attach();
    // Stops watching.
    void detach();
    QWidget* window() const { return m_window; }

Q_SIGNALS:
    void stateChanged(WindowLifecycle::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    QPointer<QWidget> m_window;
};
