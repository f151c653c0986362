// The keys that work alike on every screen of the window: Enter presses the button that has the
// focus (a kit button, a tool button, a tab), and Tab moves on from multi-line inputs and lists.
#pragma once

#include <QObject>

class QWidget;

class WindowKeys : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events for those of the window; the window owns the watcher.
    explicit WindowKeys(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(const QObject* object) const;

    QWidget* m_window;
};
