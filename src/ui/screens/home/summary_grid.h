// The four summary cards of the staff and leader dashboards: four in a row on a wide section, two by two
// on a narrower one.
#pragma once

#include "home/dashboard_records.h"

#include <QWidget>

#include <functional>

class HomeMetricCard;
class ResponsiveGrid;

class SummaryGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fourColumnsWidth = 1100;

    SummaryGrid(const QList<DashboardRecords::SummaryCard>& cards, std::function<void(ShellTab)> open,
                QWidget* parent = nullptr);

    QList<HomeMetricCard*> cards() const { return m_cards; }
    int columns() const;

private:
    ResponsiveGrid* m_grid;
    QList<HomeMetricCard*> m_cards;
};
