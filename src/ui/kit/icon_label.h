// An icon alone, in a tone or a colour: a decoration that takes no focus and says nothing to a screen reader.
#pragma once

#include "icon.h"
#include "tone.h"

#include <QColor>
#include <QLabel>

#include <optional>

class IconLabel : public QLabel
{
    Q_OBJECT

public:
    IconLabel(Icon icon, Tone tone, int size = 20, QWidget* parent = nullptr);
    IconLabel(Icon icon, const QColor& color, int size = 20, QWidget* parent = nullptr);

    void setIcon(Icon icon, Tone tone);
    void setIcon(Icon icon, const QColor& color);

private:
    void draw();

    int m_size;
    Icon m_icon;
    QColor m_color;
    std::optional<Tone> m_tone;
};
