// Paints what the kit's painted cards are made of, for item delegates and widgets alike: a card's
// rounded background, an icon tile, a pill of text, text cut to a number of lines.
#pragma once

#include "icon.h"

#include <QColor>
#include <QRect>
#include <QStringList>

class QFont;
class QPainter;
class QStyleOptionViewItem;

namespace CardPainter {

// A card's background: its fill and its edge.
struct Look
{
    QColor fill;
    QColor edge;
    int edgeWidth = 1;
};

// A list card's look in the palette in use: hovered and chosen cards on the soft brand fill, focused
// and chosen ones outlined in blue, a focused one with a thicker line.
Look look(bool hovered, bool focused, bool chosen = false);

// Draws the card's rounded background in the look. Each look is drawn once per scale and stretched
// in nine patches, and the last few card sizes are kept stretched: filling a wide antialiased rounded
// rectangle for every card on every frame costs far more.
void paintCard(QPainter* painter, const QRect& card, const Look& look);

// A card of a list that cannot be used now (its content is being replaced) is drawn faded.
void fadeUnlessEnabled(QPainter* painter, const QStyleOptionViewItem& option);

// The icon in its colour on a rounded tile of the colour at low opacity.
void paintIconTile(QPainter* painter, const QRectF& tile, Icon icon, const QColor& color);

// The width of a pill that shows the whole text with the padding on either side.
qreal pillWidth(const QString& text, const QFont& font, qreal padding);
// A pill's rounded fill: the colour at low opacity.
void paintPillBackground(QPainter* painter, const QRectF& pill, const QColor& color);
// A pill of text in the colour on that colour at low opacity; text that does not fit between the
// paddings is cut short with an ellipsis.
void paintPill(QPainter* painter, const QRectF& pill, const QString& text, const QColor& color, const QFont& font,
               qreal padding);

// The text in at most the number of lines of the width, broken between words (or inside a word too
// long for a line); when it goes on past the last line, that line ends in an ellipsis.
QStringList fittedLines(QString text, const QFont& font, qreal width, int maxLines);
// Draws the lines one below the other from the area's top, as many as the area is high (the last one
// drawn then ends in an ellipsis); answers the height they took.
qreal drawLines(QPainter* painter, const QRectF& area, const QStringList& lines, const QFont& font);

} // namespace CardPainter
