/*
 * Builds a tappable row of an icon tile, a column of texts and a chevron. The constructor sets the
 * fixed parts, and later calls insert around them: lines at the end of the text column, the
 * overline at its top, the trailing badge before the chevron.
 */
#include "screens/home/home_item_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QVBoxLayout>

HomeItemCard::HomeItemCard(Icon icon, const QColor& color, const QString& title, QWidget* parent)
    : TappableCard(title, parent)
    , m_lines(new QVBoxLayout)
    , m_row(new QHBoxLayout(this))
    , m_title(new TextLabel(title, AppStyle::Role::heading, this))
{
    setObjectName(QStringLiteral("homeItemCard"));
    m_row->setContentsMargins(Card::margins(Card::Padding::regular));
    m_row->setSpacing(Spacing::item);
    m_row->addWidget(new IconTile(icon, color, 44, this), 0, Qt::AlignTop);
    m_lines->setSpacing(Spacing::hair);
    m_title->setObjectName(QStringLiteral("homeItemTitle"));
    m_lines->addWidget(m_title);
    // The only stretch in the row: the texts take the spare width and push the chevron to the
    // edge.
    m_row->addLayout(m_lines, 1);
    m_row->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this), 0, Qt::AlignVCenter);
}

TextLabel* HomeItemCard::addLine(const QString& text, const char* role)
{
    auto* line = new TextLabel(text, role, this);
    m_lines->addWidget(line);
    return line;
}

// Adds a badge at each call and replaces none; a second one would stand above the first.
void HomeItemCard::setOverline(const QString& text, const QColor& color)
{
    auto* overline = new Badge(text, color, this);
    overline->setObjectName(QStringLiteral("homeItemOverline"));
    m_lines->insertWidget(0, overline, 0, Qt::AlignLeft);
}

void HomeItemCard::setTrailingBadge(const QString& text, const QColor& color)
{
    auto* badge = new Badge(text, color, this);
    badge->setObjectName(QStringLiteral("homeItemStatus"));
    // One line: a long status is cut short, its whole text in the tool tip.
    badge->setMaximumWidth(200);
    // The chevron is the last item, so count() - 1 is its place: with tile, texts and chevron the
    // badge goes in at 2 and the chevron moves to 3.
    m_row->insertWidget(m_row->count() - 1, badge, 0, Qt::AlignVCenter);
}

QString HomeItemCard::title() const
{
    return m_title->text();
}

QStringList HomeItemCard::texts() const
{
    QStringList texts;
    // Reads the labels back from the child widgets at any depth; those without text, such as a
    // label that holds only a pixmap, are skipped.
    for (const QLabel* label : findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}
