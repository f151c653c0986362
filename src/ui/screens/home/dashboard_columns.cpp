/*
 * Places a dashboard's sections: the first across the full width, the others cut into one to three
 * columns beneath it. Both setSections and a resize that changes the column count end in arrange,
 * which takes the old column layouts down and builds new ones, with the cut points from splits.
 * The count comes from columnsFitting, which weighs the width against the widest of the column
 * sections. m_columnOf runs parallel to m_sections, so arrange refills it in the same order.
 */
#include "screens/home/dashboard_columns.h"

#include "kit/spacing.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <functional>
#include <limits>

namespace {

// Wrapped text grows taller as it narrows, so such a section is measured at the column's real
// width; the size hint serves the others.
int heightAt(const QWidget* section, int width)
{
    return section->hasHeightForWidth() ? section->heightForWidth(width) : section->sizeHint().height();
}

} // namespace

DashboardColumns::DashboardColumns(QWidget* parent)
    : QWidget(parent)
    , m_outer(new QVBoxLayout(this))
    , m_row(new QHBoxLayout)
{
    setObjectName(QStringLiteral("dashboardColumns"));
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(Spacing::section);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(Spacing::section);
    m_outer->addLayout(m_row);
}

int DashboardColumns::columnsFor(int width)
{
    // Both limits are inclusive: 759 gives one column, 760 two and 1180 three.
    return width >= threeColumnsWidth ? 3 : width >= twoColumnsWidth ? 2 : 1;
}

void DashboardColumns::setSections(const QList<QWidget*>& sections)
{
    // deleteLater keeps the old sections alive until control is back in the event loop, so a
    // handler running in one can finish; hiding takes them off the page at once. The new list must
    // hold none of them, or it would lose those sections too.
    for (QWidget* old : std::as_const(m_sections)) {
        old->hide();
        old->deleteLater();
    }
    m_sections = sections;
    for (QWidget* section : sections) {
        section->setParent(this);
    }
    arrange(columnsFitting(width()));
}

int DashboardColumns::widestSection() const
{
    int widest = 0;
    // Index 0 is left out because the first section never stands in a column. The result is 0 when
    // there are no others.
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        widest = std::max(widest, m_sections[i]->minimumSizeHint().expandedTo(m_sections[i]->minimumSize()).width());
    }
    return widest;
}

int DashboardColumns::columnsFitting(int width) const
{
    int columns = columnsFor(width);
    const int widest = widestSection();
    // With a widest section of 400 at width 1180, three columns need 1200 and the gaps, so two are
    // tried, needing 800 and one gap. One column is accepted without a check.
    while (columns > 1 && columns * widest + (columns - 1) * Spacing::section > width) {
        --columns;
    }
    return columns;
}

QSize DashboardColumns::minimumSizeHint() const
{
    // The layout's own hint adds the present columns side by side, which could stop a parent from
    // ever shrinking the page to fewer columns. Only the width is replaced; the height stays the
    // layout's.
    QSize hint = QWidget::minimumSizeHint();
    int widest = widestSection();
    if (!m_sections.isEmpty()) {
        widest = std::max(widest,
                          m_sections.first()->minimumSizeHint().expandedTo(m_sections.first()->minimumSize()).width());
    }
    hint.setWidth(widest);
    return hint;
}

int DashboardColumns::columnOf(const QWidget* section) const
{
    const qsizetype index = m_sections.indexOf(section);
    // A section that is not in the list gives -1 too, just as the first one does.
    return index < 0 ? -1 : m_columnOf.value(index, -1);
}

void DashboardColumns::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int columns = columnsFitting(event->size().width());
    // While the count stays the same the layouts just stretch, and the cuts chosen at the last
    // arrange remain.
    if (columns != m_columns) {
        arrange(columns);
    }
}

QList<int> DashboardColumns::splits(int columns, int columnWidth) const
{
    QList<int> heights;
    // heights[0] belongs to m_sections[1], so the returned starts count from the second section.
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        heights.append(heightAt(m_sections[i], columnWidth) + Spacing::section);
    }
    const int count = int(heights.size());
    QList<int> best;
    int bestTallest = std::numeric_limits<int>::max();
    QList<int> current;
    // The few sections of a dashboard make every way of cutting them cheap to try.
    std::function<void(int, int, int)> tryFrom = [&](int start, int left, int tallest) {
        if (left == 1) {
            int rest = 0;
            for (int i = start; i < count; ++i) {
                rest += heights[i];
            }
            // The strict comparison keeps the first of equally good cuts. Heights 300, 100 and 200
            // in two columns give 600, 300, 400 and 600 for cuts at 0, 1, 2 and 3, so best is [1].
            if (std::max(tallest, rest) < bestTallest) {
                bestTallest = std::max(tallest, rest);
                best = current;
            }
            return;
        }
        int sum = 0;
        // end may equal start or count, which leaves a column empty; with fewer sections than
        // columns there is no other way to cut.
        for (int end = start; end <= count; ++end) {
            current.append(end);
            tryFrom(end, left - 1, std::max(tallest, sum));
            current.removeLast();
            if (end < count) {
                sum += heights[end];
            }
        }
    };
    tryFrom(0, columns, 0);
    return best;
}

void DashboardColumns::arrange(int columns)
{
    m_columns = columns;
    for (QWidget* section : std::as_const(m_sections)) {
        m_outer->removeWidget(section);
        for (QVBoxLayout* column : std::as_const(m_columnLayouts)) {
            column->removeWidget(section);
        }
    }
    for (QVBoxLayout* column : std::as_const(m_columnLayouts)) {
        // removeItem only detaches the column, so it is deleted here. That frees its layout items
        // but not the section widgets.
        m_row->removeItem(column);
        delete column;
    }
    m_columnLayouts.clear();
    m_columnOf.clear();
    if (m_sections.isEmpty()) {
        return;
    }
    for (int i = 0; i < columns; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(Spacing::section);
        m_row->addLayout(column, 1);
        m_columnLayouts.append(column);
    }
    m_outer->insertWidget(0, m_sections.first());
    m_columnOf.append(-1);
    const int columnWidth = (width() - (columns - 1) * Spacing::section) / columns;
    const QList<int> starts = columns > 1 ? splits(columns, std::max(1, columnWidth)) : QList<int>();
    int column = 0;
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        // A loop and not a single step, since columns can be empty: starts of [2, 2] take the
        // section at i = 3 from column 0 straight to column 2.
        while (column < starts.size() && i - 1 >= starts[column]) {
            ++column;
        }
        m_columnLayouts[column]->addWidget(m_sections[i]);
        m_columnOf.append(column);
    }
    for (QVBoxLayout* layout : std::as_const(m_columnLayouts)) {
        // The stretch takes up the spare height, so the sections of a shorter column stay together
        // at the top.
        layout->addStretch(1);
    }
    // setParent in setSections hides a widget, so each section has to be shown again.
    for (QWidget* section : std::as_const(m_sections)) {
        section->show();
    }
}
