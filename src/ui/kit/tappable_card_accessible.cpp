/*
 * Presents a TappableCard to assistive technology as a button whose press action runs the card's
 * own press(), and leaves other actions to QAccessibleWidget.
 */
#include "kit/tappable_card_accessible.h"

#include "kit/tappable_card.h"

TappableCardAccessible::TappableCardAccessible(TappableCard* card)
    : QAccessibleWidget(card, QAccessible::Button)
{}

QStringList TappableCardAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TappableCardAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // A disabled card ignores the press. The cast holds because the constructor takes nothing but
    // a TappableCard.
    if (widget()->isEnabled()) {
        static_cast<TappableCard*>(widget())->press();
    }
}

QStringList TappableCardAccessible::keyBindingsForAction(const QString& actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(actionName);
}
