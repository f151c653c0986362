// The card a section shows when it has nothing to list: an icon and a short grey text.
#pragma once

#include "icon.h"
#include "kit/card.h"

class TextLabel;

class EmptySectionCard : public Card
{
    Q_OBJECT

public:
    explicit EmptySectionCard(const QString& text, Icon icon = Icon::inbox, QWidget* parent = nullptr);

    QString text() const;

private:
    TextLabel* m_text;
};
