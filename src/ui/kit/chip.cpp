/*
 * Makes a checkable button whose text doubles as its accessible name.
 */
#include "kit/chip.h"

Chip::Chip(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setCheckable(true);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
}
