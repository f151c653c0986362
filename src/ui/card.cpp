/*
 * Gives a QFrame its white, rounded, bordered look through a style sheet.
 */
#include "card.h"

Card::Card(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Card { background: white; border: 1px solid #E2E8F0; border-radius: 16px; }"));
}
