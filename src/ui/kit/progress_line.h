// A thin rounded progress bar for percentages such as a training's progress.
#pragma once

#include "tone.h"

#include <QColor>
#include <QWidget>

class ProgressLine : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressLine(QWidget* parent = nullptr);

    // Clamped to 0 … 100.
    void setPercent(double percent);
    double percent() const { return m_percent; }
    void setColor(const QColor& color);
    void setTone(Tone tone);
    QSize sizeHint() const override { return {160, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percent = 0;
    QColor m_color;
};
