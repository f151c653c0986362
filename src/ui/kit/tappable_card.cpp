/*
 * Offers mouse and key events to the Pressable helpers first and hands Card only those they do not
 * take. press() turns an activation into clicked(), so whoever calls it directly gets the same
 * signal as a click.
 */
#include "kit/tappable_card.h"

#include "kit/kit_accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

TappableCard::TappableCard(const QString& accessibleName, QWidget* parent)
    : Card(parent)
{
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    KitAccessibility::install();
}

void TappableCard::press()
{
    Q_EMIT clicked();
}

void TappableCard::mousePressEvent(QMouseEvent* event)
{
    if (!takePress(event)) {
        Card::mousePressEvent(event);
    }
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!takeRelease(this, event)) {
        Card::mouseReleaseEvent(event);
    }
}

void TappableCard::keyPressEvent(QKeyEvent* event)
{
    if (!takeKey(event, Modifiers::any)) {
        Card::keyPressEvent(event);
    }
}
