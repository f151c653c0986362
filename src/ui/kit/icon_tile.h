// An icon in a colour on a rounded tile of the same colour at low opacity.
#pragma once

#include "kit/icon_font.h"
#include "tone.h"

#include <QColor>
#include <QWidget>

#include <optional>

class IconTile : public QWidget
{
    Q_OBJECT

public:
    IconTile(Icon icon, const QColor& color, int size = 44, QWidget* parent = nullptr);
    IconTile(Icon icon, Tone tone, int size = 44, QWidget* parent = nullptr);

    void setIcon(Icon icon, const QColor& color);
    QSize sizeHint() const override { return {m_size, m_size}; }

    // The tile's fill: the colour at 12 % opacity.
    static QColor tileColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
    QColor m_color;
    std::optional<Tone> m_tone;
    int m_size;
};
