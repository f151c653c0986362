/*
 * Composes one tappable card entirely in its constructor: an icon tile on the left, and beside it
 * a column with the category badge and period, then the title, then the body if there is one.
 * Nothing updates the widgets afterwards, so a changed item needs a new card.
 */
#include "screens/notifications/management_info_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/eliding_label.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// At most two lines of the text; the rest is cut with an ellipsis, the whole text stays in the tooltip.
QString twoLines(const QString& text)
{
    // Counted in UTF-16 units after line breaks become spaces, not measured on screen: a text of
    // 160 stays whole, one of 161 keeps its first 160, less outer spaces, plus the ellipsis.
    constexpr qsizetype limit = 160;
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return flat.size() <= limit ? flat : flat.left(limit).trimmed() + QChar(0x2026);
}

} // namespace

ManagementInfoCard::ManagementInfoCard(const NotificationRecords::ManagementInfoItem& info, QWidget* parent)
    : TappableCard(info.title, parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("managementInfoCard"));
    setToolTip(info.body);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Card::margins(Card::Padding::regular));
    layout->setSpacing(Spacing::item);
    layout->addWidget(new IconTile(Icon::megaphone, ToneColors::color(info.categoryTone), 44, this), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(Spacing::hair);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(Spacing::tight);
    meta->addWidget(new Badge(info.category, info.categoryTone, this));
    meta->addWidget(new IconLabel(Icon::clock, Tone::neutral, 14, this));
    auto* period = new ElidingLabel(info.period, this);
    period->setProperty("role", QString::fromLatin1(AppStyle::Role::caption));
    // The stretch gives the period all the width that the badge and clock leave over.
    meta->addWidget(period, 1);
    text->addLayout(meta);
    auto* title = new TextLabel(twoLines(info.title), AppStyle::Role::heading, this);
    title->setObjectName(QStringLiteral("managementInfoTitle"));
    text->addWidget(title);
    // Without a body no label is added, so the column has no blank line or extra spacing under the
    // title.
    if (!info.body.isEmpty()) {
        auto* body = new TextLabel(twoLines(info.body), AppStyle::Role::secondary, this);
        body->setObjectName(QStringLiteral("managementInfoBody"));
        text->addWidget(body);
    }
    layout->addLayout(text, 1);
}
