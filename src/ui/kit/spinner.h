// A small turning arc that says something is on its way.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A fixed-size widget that animates itself while shown: the timer moves the angle and the paint
// event draws it in the current colour. Callers need no start or stop call.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int size = 28, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_size;
    // Degrees, stepping by 8 from 0 to 352 and then back to 0.
    int m_angle = 0;
    QColor m_color;
    QTimer m_timer;
};
