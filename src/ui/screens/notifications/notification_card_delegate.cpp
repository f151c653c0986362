/*
 * Paints each notification straight from the model's roles, with no widget per row. paint() works
 * from the top down: card look, icon tile and unread dot, title, message, then a badge row fixed
 * to the bottom edge. Every card has the same fixed height, so the offsets in paint() and the
 * constants in the header depend on each other and have to change together. The badge helpers
 * share one padding and one gap, which keeps the measured width equal to the drawn one.
 */
#include "screens/notifications/notification_card_delegate.h"

#include "icon.h"
#include "kit/card_painter.h"
#include "kit/icon_font.h"
#include "kit/tone_colors.h"
#include "kit/type_scale.h"
#include "palette.h"
#include "screens/notifications/notification_card_model.h"
#include "tone.h"

#include <QPainter>

namespace {

constexpr int padding = 14;
constexpr int tileSize = 44;
constexpr qreal badgePadding = 8;
constexpr qreal badgeGap = 6;

// The unread look: the brand's soft fill inside a faint blue edge.
CardPainter::Look unreadLook()
{
    QColor edge = ToneColors::color(Tone::info);
    edge.setAlphaF(0.3f);
    return {QColor::fromRgba(Palette::current().blueSoft), edge, 1};
}

// Counts a gap after every badge, the last one too: pills 50 and 60 wide give 50 + 6 + 60 + 6 =
// 122. No badges give 0.
qreal badgesWidth(const QStringList& texts, const QFont& font)
{
    qreal width = 0;
    for (const QString& text : texts) {
        width += CardPainter::pillWidth(text, font, badgePadding) + badgeGap;
    }
    return width;
}

// Draws from the left and stops at the first badge that would cross the right edge, so a narrower
// one after it is not tried either. Texts and tones pair up by position; value() yields an invalid
// variant for a missing tone, which reads as 0 instead of going out of range.
void drawBadges(QPainter* painter, const QRectF& row, const QStringList& texts, const QVariantList& tones,
                const QFont& font)
{
    qreal left = row.left();
    for (int at = 0; at < texts.size(); ++at) {
        const qreal width = CardPainter::pillWidth(texts[at], font, badgePadding);
        if (left + width > row.right()) {
            break;
        }
        const QRectF pill(left, row.top(), width, row.height());
        CardPainter::paintPill(painter, pill, texts[at], ToneColors::color(Tone(tones.value(at).toInt())), font,
                               badgePadding);
        left = pill.right() + badgeGap;
    }
}

} // namespace

NotificationCardDelegate::NotificationCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void NotificationCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // The view's painter is shared between rows, so the pen, font, brush and hints set below must
    // be undone by the restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardPainter::fadeUnlessEnabled(painter, option);
    // The gap belongs to the row but stays unpainted at its bottom, which is what separates one
    // card from the next.
    const QRect cardRect = option.rect.adjusted(0, 0, 0, -gap);
    const bool unread = index.data(NotificationCardModel::Unread).toBool();
    const bool focused = option.state & QStyle::State_HasFocus;
    if (unread) {
        CardPainter::paintCard(painter, cardRect, unreadLook());
        // unreadLook() knows nothing of focus, unlike the look used for read cards, so the ring is
        // drawn here. The 1 pixel inset keeps the 2 pixel pen inside the card.
        if (focused) {
            painter->setPen(QPen(ToneColors::color(Tone::info), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(cardRect).adjusted(1, 1, -1, -1), 14, 14);
        }
    } else {
        CardPainter::paintCard(painter, cardRect, CardPainter::look(option.state & QStyle::State_MouseOver, focused));
    }
    const QRectF card(cardRect);

    const Tone iconTone = Tone(index.data(NotificationCardModel::IconTone).toInt());
    const QColor iconColor = ToneColors::color(iconTone);
    const QRectF tile(card.left() + padding, card.top() + padding, tileSize, tileSize);
    CardPainter::paintIconTile(painter, tile, Icon(index.data(NotificationCardModel::SourceIcon).toInt()), iconColor);
    if (unread) {
        painter->setPen(QPen(Qt::white, 2));
        painter->setBrush(ToneColors::color(Tone::danger));
        painter->drawEllipse(QPointF(tile.right() - 2, tile.top() + 2), 5, 5);
    }

    // Text starts 14 + 44 + 12 = 70 pixels from the card's left edge.
    const qreal left = tile.right() + 12;
    const qreal right = card.right() - padding;
    const bool hasLink = index.data(NotificationCardModel::HasLink).toBool();
    const QFont titleFont =
        TypeScale::font(option.font, TypeScale::Size::emphasis, unread ? QFont::ExtraBold : QFont::DemiBold);
    const QFont messageFont = TypeScale::font(option.font, TypeScale::Size::body);
    const QFont badgeFont = TypeScale::font(option.font, TypeScale::Size::label, QFont::Bold);

    // Room kept free in the title's width for the 18 pixel link icon and a 4 pixel gap; the
    // message below still uses the full width.
    const qreal linkMark = hasLink ? 22 : 0;
    painter->setPen(QColor::fromRgba(Palette::current().text));
    qreal top = card.top() + padding - 2;
    // The width is held at 0 or more, since a very narrow card would otherwise give a negative
    // one. What drawLines() returns moves top down, so the message follows the title as drawn, not
    // the full 40 pixels reserved for it.
    const QRectF titleArea(left, top, std::max<qreal>(0, right - left - linkMark), 2 * 20);
    top += CardPainter::drawLines(
        painter, titleArea,
        CardPainter::fittedLines(index.data(NotificationCardModel::Title).toString(), titleFont, titleArea.width(), 2),
        titleFont);
    if (hasLink) {
        painter->setPen(ToneColors::color(Tone::info));
        painter->setFont(IconFont::font(16));
        painter->drawText(QRectF(right - 18, titleArea.top(), 18, 20), Qt::AlignCenter,
                          IconFont::glyph(Icon::openInNew));
    }
    painter->setPen(QColor::fromRgba(Palette::current().secondaryText));
    const QRectF messageArea(left, top + 2, std::max<qreal>(0, right - left), 36);
    CardPainter::drawLines(painter, messageArea,
                           CardPainter::fittedLines(index.data(NotificationCardModel::Message).toString(), messageFont,
                                                    messageArea.width(), 2),
                           messageFont);

    // Measured from the bottom, so badges line up across cards whatever the title's length. In a
    // card 128 high the row spans 94 to 114; a full title ends by 52 and the message by 90, just
    // above it.
    const QRectF badges(left, card.bottom() - padding - 20, std::max<qreal>(0, right - left), 20);
    const QString time = index.data(NotificationCardModel::Time).toString();
    const QFont timeFont = TypeScale::font(option.font, TypeScale::Size::label);
    const QStringList badgeTexts = index.data(NotificationCardModel::Badges).toStringList();
    // The badges come first: the time gives way when both do not fit.
    const qreal timeWidth = QFontMetricsF(timeFont).horizontalAdvance(time) + 8;
    // With badges measuring 122 and a time of 100 + 8, a row of 230 or more shows both. In a
    // narrower row the time is left out and the badges get the whole width.
    const bool timeFits = badgesWidth(badgeTexts, badgeFont) + timeWidth <= badges.width();
    drawBadges(painter, timeFits ? badges.adjusted(0, 0, -timeWidth, 0) : badges, badgeTexts,
               index.data(NotificationCardModel::BadgeTones).toList(), badgeFont);
    if (timeFits) {
        painter->setFont(timeFont);
        painter->setPen(QColor::fromRgba(Palette::current().secondaryText));
        painter->drawText(badges, Qt::AlignRight | Qt::AlignVCenter, time);
    }
    painter->restore();
}

QSize NotificationCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height never depends on the content, so no text is measured here: 128 + 10 = 138 per
    // row.
    return {1, cardHeight + gap};
}
