#include "screens/notifications/notification_card_delegate.h"

#include "icon.h"
#include "kit/card_list_view.h"
#include "kit/icon_font.h"
#include "kit/icon_tile.h"
#include "kit/tone_colors.h"
#include "palette.h"
#include "screens/notifications/notification_card_model.h"
#include "tone.h"

#include <qdrawutil.h>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr int padding = 14;
constexpr int tileSize = 44;

// The unread look, drawn once per scale and stretched in nine patches like the kit's cards.
QPixmap unreadBackground(qreal ratio)
{
    static QHash<int, QPixmap> cache;
    QPixmap& pixmap = cache[int(ratio * 4) * 2 + (Palette::currentScheme() == Palette::Scheme::dark ? 1 : 0)];
    if (pixmap.isNull()) {
        const int size = 48;
        pixmap = QPixmap(int(size * ratio), int(size * ratio));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor edge = ToneColors::color(Tone::info);
        edge.setAlphaF(0.3f);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(QColor::fromRgba(Palette::current().blueSoft));
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 14, 14);
    }
    return pixmap;
}

// Draws the text in at most the given number of lines, the last one cut short with an ellipsis;
// answers the height used.
qreal drawLines(QPainter* painter, const QRectF& area, QString text, const QFont& font, int maxLines)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.lineSpacing();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        lines.append({line.textStart(), line.textLength()});
        if (lines.size() > maxLines) {
            break;
        }
    }
    layout.endLayout();
    painter->setFont(font);
    qreal y = area.top();
    for (int at = 0; at < lines.size() && at < maxLines; ++at) {
        const bool last = at == maxLines - 1 && lines.size() > maxLines;
        const QString part = last ? metrics.elidedText(text.mid(lines[at].first), Qt::ElideRight, area.width())
                                  : text.mid(lines[at].first, lines[at].second);
        painter->drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          part.trimmed());
        y += lineHeight;
    }
    return y - area.top();
}

qreal badgesWidth(const QStringList& texts, const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QString& text : texts) {
        width += metrics.horizontalAdvance(text) + 16 + 6;
    }
    return width;
}

void drawBadges(QPainter* painter, const QRectF& row, const QStringList& texts, const QVariantList& tones,
                const QFont& font)
{
    const QFontMetricsF metrics(font);
    painter->setFont(font);
    qreal left = row.left();
    for (int at = 0; at < texts.size(); ++at) {
        const Tone tone = Tone(tones.value(at).toInt());
        const qreal width = metrics.horizontalAdvance(texts[at]) + 16;
        if (left + width > row.right()) {
            break;
        }
        const QRectF pill(left, row.top(), width, row.height());
        painter->setPen(Qt::NoPen);
        painter->setBrush(ToneColors::soft(tone));
        painter->drawRoundedRect(pill, row.height() / 2, row.height() / 2);
        painter->setPen(ToneColors::color(tone));
        painter->drawText(pill, Qt::AlignCenter, texts[at]);
        left = pill.right() + 6;
    }
}

} // namespace

NotificationCardDelegate::NotificationCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void NotificationCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardDelegate::fadeUnlessEnabled(painter, option);
    const QRect cardRect = option.rect.adjusted(0, 0, 0, -gap);
    const bool unread = index.data(NotificationCardModel::Unread).toBool();
    const bool focused = option.state & QStyle::State_HasFocus;
    if (unread) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        qDrawBorderPixmap(painter, cardRect, QMargins(16, 16, 16, 16), unreadBackground(ratio));
        if (focused) {
            painter->setPen(QPen(ToneColors::color(Tone::info), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(cardRect).adjusted(1, 1, -1, -1), 14, 14);
        }
    } else {
        CardDelegate::paintBackground(painter, cardRect, option.state & QStyle::State_MouseOver, focused);
    }
    const QRectF card(cardRect);

    const Tone iconTone = Tone(index.data(NotificationCardModel::IconTone).toInt());
    const QColor iconColor = ToneColors::color(iconTone);
    const QRectF tile(card.left() + padding, card.top() + padding, tileSize, tileSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(IconTile::tileColor(iconColor));
    painter->drawRoundedRect(tile, 12, 12);
    painter->setPen(iconColor);
    painter->setFont(IconFont::font(24));
    painter->drawText(tile, Qt::AlignCenter,
                      IconFont::glyph(Icon(index.data(NotificationCardModel::SourceIcon).toInt())));
    if (unread) {
        painter->setPen(QPen(Qt::white, 2));
        painter->setBrush(ToneColors::color(Tone::danger));
        painter->drawEllipse(QPointF(tile.right() - 2, tile.top() + 2), 5, 5);
    }

    const qreal left = tile.right() + 12;
    const qreal right = card.right() - padding;
    const bool hasLink = index.data(NotificationCardModel::HasLink).toBool();
    QFont titleFont = option.font;
    titleFont.setPixelSize(15);
    titleFont.setWeight(unread ? QFont::ExtraBold : QFont::DemiBold);
    QFont messageFont = option.font;
    messageFont.setPixelSize(13);
    QFont badgeFont = option.font;
    badgeFont.setPixelSize(11);
    badgeFont.setBold(true);

    const qreal linkMark = hasLink ? 22 : 0;
    painter->setPen(QColor::fromRgba(Palette::current().text));
    qreal top = card.top() + padding - 2;
    const QRectF titleArea(left, top, std::max<qreal>(0, right - left - linkMark), 2 * 20);
    top += drawLines(painter, titleArea, index.data(NotificationCardModel::Title).toString(), titleFont, 2);
    if (hasLink) {
        painter->setPen(ToneColors::color(Tone::info));
        painter->setFont(IconFont::font(16));
        painter->drawText(QRectF(right - 18, titleArea.top(), 18, 20), Qt::AlignCenter,
                          IconFont::glyph(Icon::openInNew));
    }
    painter->setPen(QColor::fromRgba(Palette::current().secondaryText));
    drawLines(painter, QRectF(left, top + 2, std::max<qreal>(0, right - left), 36),
              index.data(NotificationCardModel::Message).toString(), messageFont, 2);

    const QRectF badges(left, card.bottom() - padding - 20, std::max<qreal>(0, right - left), 20);
    const QString time = index.data(NotificationCardModel::Time).toString();
    QFont timeFont = messageFont;
    timeFont.setPixelSize(11);
    const QStringList badgeTexts = index.data(NotificationCardModel::Badges).toStringList();
    // The badges come first: the time gives way when both do not fit.
    const qreal timeWidth = QFontMetricsF(timeFont).horizontalAdvance(time) + 8;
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
    return {1, cardHeight + gap};
}
