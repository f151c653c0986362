/*
 * A push button that stays checked until pressed again, with style sheet rules that show the
 * checked and focused states.
 */
#include "chip.h"

Chip::Chip(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setCheckable(true);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "Chip { border: 1px solid #E2E8F0; border-radius: 16px; padding: 6px 14px; background: white; color: #334155; }"
        "Chip:checked { background: #2563EB; border-color: #2563EB; color: white; font-weight: 600; }"
        "Chip:focus { border-color: #2563EB; }"));
}
