/*
 * Lays the metrics out side by side in columns of equal stretch, each value above its label.
 */
#include "screens/academy/academy_metric_row.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QHBoxLayout* academyMetricRow(const QList<AcademyRecords::AcademyMetric>& metrics, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::item);
    for (const AcademyRecords::AcademyMetric& metric : metrics) {
        auto* column = new QVBoxLayout;
        column->setSpacing(Spacing::hair);
        auto* value = new TextLabel(metric.value, AppStyle::Role::title, parent);
        value->setObjectName(QStringLiteral("metricValue"));
        // The value alone, say "12", would not tell a screen reader's user what it counts, so the
        // label is read first: "label: 12".
        value->setAccessibleName(metric.label + QStringLiteral(": ") + metric.value);
        column->addWidget(value);
        column->addWidget(new TextLabel(metric.label, AppStyle::Role::caption, parent));
        row->addLayout(column, 1);
    }
    return row;
}
