// A tappable card for screen readers: a button with the card's name and a press action.
#pragma once

#include <QAccessibleWidget>

class TappableCard;

class TappableCardAccessible : public QAccessibleWidget
{
public:
    explicit TappableCardAccessible(TappableCard* card);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};
