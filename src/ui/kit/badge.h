// A small pill of text in a colour on that colour at low opacity: statuses, chips, counts. It stays on one
// line and elides what does not fit.
#pragma once

#include "kit/eliding_label.h"
#include "tone.h"

#include <QColor>

#include <optional>

class Badge : public ElidingLabel
{
    Q_OBJECT

public:
    Badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
    // In the tone's colour of the palette in use, following a switch between light and dark.
    Badge(const QString& text, Tone tone, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    void setTone(Tone tone);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showColor(const QColor& color);

    QColor m_color;
    std::optional<Tone> m_tone;
};
