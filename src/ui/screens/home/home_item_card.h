// A card of the home that opens something: an icon tile, a title over a few lines, an optional text or
// badge at the end, and a chevron.
#pragma once

#include "icon.h"
#include "kit/tappable_card.h"

#include <QColor>

class QVBoxLayout;
class QHBoxLayout;
class TextLabel;

class HomeItemCard : public TappableCard
{
    Q_OBJECT

public:
    HomeItemCard(Icon icon, const QColor& color, const QString& title, QWidget* parent = nullptr);

    // A line under the title in one of the kit's text roles.
    TextLabel* addLine(const QString& text, const char* role);
    // A small heading above the title, such as an announcement's category, in the card's colour.
    void setOverline(const QString& text, const QColor& color);
    // A badge before the chevron, such as a request's status.
    void setTrailingBadge(const QString& text, const QColor& color);

    QString title() const;
    // The title and every line, in order.
    QStringList texts() const;

private:
    QVBoxLayout* m_lines;
    QHBoxLayout* m_row;
    TextLabel* m_title;
};
