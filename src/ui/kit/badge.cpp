#include "kit/badge.h"

#include "kit/tone_colors.h"

Badge::Badge(const QString& text, const QColor& color, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(QStringLiteral("badge"));
    setAlignment(Qt::AlignCenter);
    setColor(color);
}

void Badge::setColor(const QColor& color)
{
    const QColor fill = ToneColors::soft(color);
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; "
                                 "font-weight: 600; }")
                      .arg(color.name(), fill.name(QColor::HexArgb)));
}
