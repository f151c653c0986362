// One clickable card of the academy overview: an icon tile, lines of text, an optional bar and badge, a chevron.
#pragma once

#include "icon.h"
#include "kit/tappable_card.h"
#include "tone.h"

class QVBoxLayout;
class TextLabel;

class AcademyItemCard : public TappableCard
{
    Q_OBJECT

public:
    // The title is also the name screen readers announce for the card.
    AcademyItemCard(Icon icon, Tone tone, const QString& title, QWidget* parent = nullptr);

    QString title() const { return accessibleName(); }
    // The lines below the title, in order.
    QStringList lines() const;

    // A line below the title in a text role (AppStyle::Role).
    TextLabel* addLine(const QString& text, const char* role);
    // The same in the card's tone, bold.
    TextLabel* addToneLine(const QString& text, Tone tone);
    void addProgress(int percent);
    void addBadge(const QString& text, Tone tone);

private:
    QVBoxLayout* m_lines;
};
