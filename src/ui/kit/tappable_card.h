// A card that acts as one button: a click, Enter or Space activates it, and it takes keyboard focus.
#pragma once

#include "kit/card.h"
#include "kit/pressable.h"

class TappableCard : public Card, public Pressable
{
    Q_OBJECT
    Q_INTERFACES(Pressable)

public:
    // The name screen readers announce for the whole card.
    explicit TappableCard(const QString& accessibleName, QWidget* parent = nullptr);

    // Acts as a click: what Enter, Space and a screen reader's press do.
    void press() override;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
