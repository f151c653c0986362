/*
 * Draws a request breakdown once, in the constructor, as a heading with a total badge over one
 * line per row. The same pass collects the row texts in m_rows, so total() and rows() answer from
 * stored strings without searching the labels. New numbers need a new card.
 */
#include "screens/home/request_breakdown_card.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RequestBreakdownCard::RequestBreakdownCard(const QString& title, const DashboardRecords::RequestBreakdown& breakdown,
                                           const QString& emptyText, QWidget* parent)
    : Card(parent)
    , m_total(QString::number(breakdown.total))
{
    setObjectName(QStringLiteral("requestBreakdownCard"));
    QVBoxLayout* layout = column(Card::Padding::regular);
    layout->setSpacing(Spacing::tight);
    auto* head = new QHBoxLayout;
    auto* heading = new TextLabel(title, AppStyle::Role::heading, this);
    heading->setObjectName(QStringLiteral("breakdownTitle"));
    head->addWidget(heading, 1);
    auto* badge = new Badge(m_total, Tone::info, this);
    badge->setObjectName(QStringLiteral("breakdownTotal"));
    // A bare number says little when read aloud, so a total of 5 is named "Jumlah: 5".
    badge->setAccessibleName(QStringLiteral("Jumlah: ") + m_total);
    head->addWidget(badge);
    layout->addLayout(head);
    for (const DashboardRecords::BreakdownRow& row : breakdown.rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(new TextLabel(row.label, AppStyle::Role::body, this), 1);
        auto* count = new TextLabel(row.count, AppStyle::Role::heading, this);
        // The count keeps to one line, and the label, which has the stretch, takes the remaining
        // width.
        count->setWordWrap(false);
        line->addWidget(count);
        layout->addLayout(line);
        m_rows.append(row.label + QStringLiteral(": ") + row.count);
    }
    // With no rows the empty text fills the card and becomes the single entry of rows().
    if (breakdown.rows.isEmpty()) {
        auto* empty = new TextLabel(emptyText, AppStyle::Role::secondary, this);
        empty->setObjectName(QStringLiteral("breakdownEmpty"));
        layout->addWidget(empty);
        m_rows.append(emptyText);
    }
}

QString RequestBreakdownCard::total() const
{
    return m_total;
}

QStringList RequestBreakdownCard::rows() const
{
    return m_rows;
}
