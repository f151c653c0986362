/*
 * Lays out a tappable card as a row: the icon tile, a column that takes the spare width, and a
 * chevron. The constructor puts the heading into the column first; the add methods then append
 * below it, so the order of calls is the order on screen. The column itself is the record of the
 * lines: lines() reads the texts back from its widgets.
 */
#include "screens/academy/academy_item_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/progress_line.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/academy/tone_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AcademyItemCard::AcademyItemCard(Icon icon, Tone tone, const QString& title, QWidget* parent)
    : TappableCard(title, parent)
    , m_lines(new QVBoxLayout)
{
    setObjectName(QStringLiteral("academyItemCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Card::margins(Card::Padding::regular));
    row->setSpacing(Spacing::item);
    row->addWidget(new IconTile(icon, ToneColors::color(tone), 46, this), 0, Qt::AlignTop);
    m_lines->setSpacing(Spacing::hair);
    auto* heading = new TextLabel(title, AppStyle::Role::heading, this);
    heading->setObjectName(QStringLiteral("academyItemTitle"));
    m_lines->addWidget(heading);
    row->addLayout(m_lines, 1);
    row->addWidget(new IconLabel(Icon::chevronRight, Tone::neutral, 20, this), 0, Qt::AlignVCenter);
}

QStringList AcademyItemCard::lines() const
{
    QStringList texts;
    // Index 0 is the heading, so the count starts at 1. The gap that addProgress() inserts has no
    // widget; qobject_cast passes that null on and the entry is skipped.
    for (int i = 1; i < m_lines->count(); ++i) {
        if (auto* label = qobject_cast<TextLabel*>(m_lines->itemAt(i)->widget())) {
            texts.append(label->text());
        }
    }
    return texts;
}

TextLabel* AcademyItemCard::addLine(const QString& text, const char* role)
{
    auto* line = new TextLabel(text, role, this);
    m_lines->addWidget(line);
    return line;
}

TextLabel* AcademyItemCard::addToneLine(const QString& text, Tone tone)
{
    auto* line = new ToneText(text, tone, ToneText::Weight::bold, this);
    m_lines->addWidget(line);
    return line;
}

void AcademyItemCard::addProgress(int percent)
{
    auto* bar = new ProgressLine(this);
    bar->setObjectName(QStringLiteral("trainingProgress"));
    bar->setPercent(percent);
    m_lines->addSpacing(Spacing::hair);
    m_lines->addWidget(bar);
}

void AcademyItemCard::addBadge(const QString& text, Tone tone)
{
    auto* badge = new Badge(text, tone, this);
    badge->setObjectName(QStringLiteral("academyItemBadge"));
    // Aligned left, the badge keeps its own width instead of stretching across the column.
    m_lines->addWidget(badge, 0, Qt::AlignLeft);
}
