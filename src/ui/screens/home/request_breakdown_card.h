// The user's active requests by type: a title with the total in a badge, a row per type with something
// active, or a short text when there is none.
#pragma once

#include "home/dashboard_records.h"
#include "kit/card.h"

class RequestBreakdownCard : public Card
{
    Q_OBJECT

public:
    RequestBreakdownCard(const QString& title, const DashboardRecords::RequestBreakdown& breakdown,
                         const QString& emptyText, QWidget* parent = nullptr);

    QString total() const;
    // Label and count of each row; the empty text alone when there are none.
    QStringList rows() const;

private:
    QString m_total;
    QStringList m_rows;
};
