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
    // Taking the press makes the release come here, not to a card around this one.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    Card::mousePressEvent(event);
}

void TappableCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        press();
        event->accept();
        return;
    }
    Card::mouseReleaseEvent(event);
}

void TappableCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        press();
        event->accept();
        return;
    default:
        Card::keyPressEvent(event);
    }
}
