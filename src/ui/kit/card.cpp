/*
 * Builds a frame the style sheet can paint, and maps a padding choice to the equal margins that
 * its content column starts with.
 */
#include "kit/card.h"

#include "kit/spacing.h"

#include <QVBoxLayout>

Card::Card(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
}

QMargins Card::margins(Padding padding)
{
    switch (padding) {
    case Padding::compact:
        return {Spacing::item, Spacing::item, Spacing::item, Spacing::item};
    case Padding::roomy:
        return {Spacing::page, Spacing::page, Spacing::page, Spacing::page};
    case Padding::regular:
        break;
    }
    return {Spacing::section, Spacing::section, Spacing::section, Spacing::section};
}

QVBoxLayout* Card::column(Padding padding)
{
    // Installs the layout on the card itself, which can hold only one, so column() is for a single
    // call.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins(padding));
    layout->setSpacing(Spacing::tight);
    return layout;
}
