/*
 * Puts a metric card for each summary into a grid of two columns, or four from fourColumnsWidth
 * on, and passes a tap to the open callback with that card's tab.
 */
#include "screens/home/summary_grid.h"

#include "kit/responsive_grid.h"
#include "kit/spacing.h"
#include "screens/home/home_metric_card.h"

#include <QVBoxLayout>

SummaryGrid::SummaryGrid(const QList<DashboardRecords::SummaryCard>& cards, std::function<void(ShellTab)> open,
                         QWidget* parent)
    : QWidget(parent)
    , m_grid(new ResponsiveGrid({{0, 2}, {fourColumnsWidth, 4}}, Spacing::item, this))
{
    setObjectName(QStringLiteral("summaryGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    for (const DashboardRecords::SummaryCard& summary : cards) {
        auto* card = new HomeMetricCard(HomeMetricCard::Shape::adaptive, summary.value, summary.label, QString(),
                                        summary.icon, summary.tone, m_grid);
        // As high as the number and its label, side by side or stacked, and no higher.
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        // The tab is copied because summary refers into the caller's list, which may be gone by
        // the time of a tap. The lambda keeps its own copy of open as well, which must hold a
        // function: calling an empty one throws.
        const ShellTab target = summary.target;
        connect(card, &TappableCard::clicked, this, [open, target] { open(target); });
        m_grid->addWidget(card);
        m_cards.append(card);
    }
}

int SummaryGrid::columns() const
{
    return m_grid->columns();
}
