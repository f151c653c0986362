// Scrolling never changes a value: drop-downs, number inputs and sliders take the wheel only while
// they have the keyboard focus, and a wheel never gives them the focus. Otherwise the wheel scrolls
// the page around them.
#pragma once

#include <QObject>

class QWidget;

class WheelGuard : public QObject
{
    Q_OBJECT

public:
    explicit WheelGuard(QObject* parent = nullptr);

    // Whether a turn of the wheel over the widget changes the value it holds.
    static bool changesValueByWheel(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
