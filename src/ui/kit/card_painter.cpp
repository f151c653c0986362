/*
 * Draws cards, icon tiles, pills and short texts with the caller's painter, whose pen, brush, font
 * and opacity stay changed afterwards. A card background goes through two caches: its look is
 * drawn once as a small patch, the patch is stretched to the card's size, and later cards of that
 * size and look copy the stretched pixmap. For texts, fittedLines breaks and cuts to a width, and
 * drawLines then fits the resulting lines to a height.
 */
#include "kit/card_painter.h"

#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/tone_colors.h"
#include "palette.h"

#include <QCache>
#include <qdrawutil.h>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <algorithm>

namespace CardPainter {

namespace {

constexpr int patch = 48;
// With the thickest edge that look() gives, 2, the outline is inset by 1 and its curve ends 1 + 14
// = 15 from the side, inside the margin of 16. A curve reaching past the margin would be distorted
// by the stretching.
constexpr QMargins patchMargins(16, 16, 16, 16);
constexpr qreal cardRadius = 14;
constexpr qreal tileRadius = 12;
constexpr int tileIconSize = 24;

// Holds each field of the look and the scale, since both caches find their pixmaps by it: a field
// left out would let two different looks share one picture.
QString lookKey(const Look& look, qreal ratio)
{
    return QStringLiteral("%1:%2:%3:%4").arg(look.fill.rgba()).arg(look.edge.rgba()).arg(look.edgeWidth).arg(ratio);
}

// The look drawn once at the scale, to be stretched.
const QPixmap& patchFor(const Look& look, qreal ratio)
{
    static QHash<QString, QPixmap> patches;
    // A new key gives a null pixmap, which is then filled in place. The reference holds only until
    // the hash is next changed, so use it before asking for another patch.
    QPixmap& pixmap = patches[lookKey(look, ratio)];
    if (pixmap.isNull()) {
        pixmap = QPixmap(int(patch * ratio), int(patch * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.edge, look.edgeWidth));
        painter.setBrush(look.fill);
        // A pen is centred on its path: an inset of half its width, 0.5 for an edge of 1, keeps
        // the whole stroke inside the pixmap.
        const qreal edge = look.edgeWidth / 2.0;
        painter.drawRoundedRect(QRectF(0, 0, patch, patch).adjusted(edge, edge, -edge, -edge), cardRadius, cardRadius);
    }
    return pixmap;
}

} // namespace

Look look(bool hovered, bool focused, bool chosen)
{
    const PaletteRoles& palette = Palette::current();
    return {QColor::fromRgba(hovered || chosen ? palette.blueSoft : palette.surface),
            QColor::fromRgba(focused || chosen ? palette.blue : palette.border), focused ? 2 : 1};
}

void paintCard(QPainter* painter, const QRect& card, const Look& look)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The cards of a list share their size: stretched once for it, each card is then one plain copy.
    // The last few sizes are kept, so that a resize dragged across many widths keeps no more.
    static QCache<QString, QPixmap> stretched(8);
    const QString key = QStringLiteral("%1x%2:").arg(card.width()).arg(card.height()) + lookKey(look, ratio);
    QPixmap* sized = stretched.object(key);
    if (!sized) {
        sized = new QPixmap(card.size() * ratio);
        sized->setDevicePixelRatio(ratio);
        sized->fill(Qt::transparent);
        QPainter stretch(sized);
        qDrawBorderPixmap(&stretch, QRect(QPoint(0, 0), card.size()), patchMargins, patchFor(look, ratio));
        stretch.end();
        // The cache owns the pixmap from here and may delete it at a later insert; at the default
        // cost of 1 against a limit of 8, this insert keeps it for the drawing below.
        stretched.insert(key, sized);
    }
    painter->drawPixmap(card.topLeft(), *sized);
}

void fadeUnlessEnabled(QPainter* painter, const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled)) {
        painter->setOpacity(0.5);
    }
}

void paintIconTile(QPainter* painter, const QRectF& tile, Icon icon, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(IconTile::tileColor(color));
    painter->drawRoundedRect(tile, tileRadius, tileRadius);
    painter->setPen(color);
    painter->setFont(IconFont::font(tileIconSize));
    painter->drawText(tile, Qt::AlignCenter, IconFont::glyph(icon));
}

qreal pillWidth(const QString& text, const QFont& font, qreal padding)
{
    // Text 40 wide with padding 10 gives 60; paintPill, given the same font and padding, finds
    // room for 60 - 20 = 40 and shows the text whole.
    return QFontMetricsF(font).horizontalAdvance(text) + 2 * padding;
}

void paintPillBackground(QPainter* painter, const QRectF& pill, const QColor& color)
{
    const qreal radius = std::floor(pill.height() / 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToneColors::soft(color));
    painter->drawRoundedRect(pill, radius, radius);
}

void paintPill(QPainter* painter, const QRectF& pill, const QString& text, const QColor& color, const QFont& font,
               qreal padding)
{
    paintPillBackground(painter, pill, color);
    const QFontMetricsF metrics(font);
    const qreal room = std::max<qreal>(0, pill.width() - 2 * padding);
    painter->setFont(font);
    painter->setPen(color);
    // Centred on the whole pill, whose padding also holds what a glyph draws past its advance.
    painter->drawText(pill, Qt::AlignCenter,
                      metrics.horizontalAdvance(text) <= room ? text : metrics.elidedText(text, Qt::ElideRight, room));
}

QStringList fittedLines(QString text, const QFont& font, qreal width, int maxLines)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < maxLines; line = layout.createLine()) {
        line.setLineWidth(width);
        // When text remains after the last allowed line, everything from that line's start is
        // elided as one string; the wrapped line alone would fit and get no ellipsis.
        const bool last = lines.size() == maxLines - 1 && line.textStart() + line.textLength() < text.size();
        lines.append(last ? QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width)
                          : text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

qreal drawLines(QPainter* painter, const QRectF& area, const QStringList& lines, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.lineSpacing();
    // A pixel of slack for the rounding of the area's height.
    const qsizetype room = lineHeight > 0 ? qsizetype((area.height() + 1) / lineHeight) : 0;
    const qsizetype shown = std::min(room, lines.size());
    painter->setFont(font);
    qreal y = area.top();
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = lines.at(i);
        if (i == shown - 1 && shown < lines.size()) {
            // Lines the area has no room for: the last one drawn ends in an ellipsis.
            line = metrics.elidedText(lines.mid(i).join(QLatin1Char(' ')), Qt::ElideRight, area.width());
        }
        painter->drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    return y - area.top();
}

} // namespace CardPainter
