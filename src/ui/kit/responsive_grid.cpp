/*
 * Places widgets in rows of equal columns and picks the number of columns from the current width.
 * Adding a widget lays everything out again, while a resize does so only when it crosses into
 * another column count. The item list keeps the order of adding, from which each cell is worked
 * out.
 */
#include "kit/responsive_grid.h"

#include <QGridLayout>
#include <QResizeEvent>

ResponsiveGrid::ResponsiveGrid(QList<Step> steps, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_steps(std::move(steps))
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    m_columns = columnsFor(width(), m_steps);
}

// The last step that fits wins, hence the order from narrow to wide. With steps 0→1, 600→2 and
// 900→3, a width of 700 gives 2. The result is at least 1, so relayout can divide by it.
int ResponsiveGrid::columnsFor(int width, const QList<Step>& steps)
{
    int columns = steps.isEmpty() ? 1 : steps.first().columns;
    for (const Step& step : steps) {
        if (width >= step.minimumWidth) {
            columns = step.columns;
        }
    }
    return std::max(1, columns);
}

void ResponsiveGrid::addWidget(QWidget* widget)
{
    m_items.append(widget);
    relayout();
}

QSize ResponsiveGrid::minimumSizeHint() const
{
    // Counts on the first step, not on the present columns. Two columns with a widest item of 150
    // and a spacing of 12 need 312.
    const int fewest = m_steps.isEmpty() ? 1 : std::max(1, m_steps.first().columns);
    int widest = 0;
    for (const QWidget* item : m_items) {
        widest = std::max(widest, item->minimumSizeHint().expandedTo(item->minimumSize()).width());
    }
    const int columns = int(std::min<qsizetype>(fewest, std::max<qsizetype>(1, m_items.size())));
    QSize hint = QWidget::minimumSizeHint();
    hint.setWidth(columns * widest + (columns - 1) * m_layout->horizontalSpacing());
    return hint;
}

void ResponsiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (columnsFor(event->size().width(), m_steps) != m_columns) {
        relayout();
    }
}

void ResponsiveGrid::relayout()
{
    m_columns = columnsFor(width(), m_steps);
    for (QWidget* item : m_items) {
        m_layout->removeWidget(item);
    }
    // QGridLayout keeps its column count when items leave. After going from 3 columns to 2, a
    // stretch left on the third would still claim a share of the width.
    for (int column = 0; column < m_layout->columnCount(); ++column) {
        m_layout->setColumnStretch(column, 0);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_layout->addWidget(m_items[i], int(i / m_columns), int(i % m_columns));
    }
    for (int column = 0; column < m_columns; ++column) {
        m_layout->setColumnStretch(column, 1);
    }
}
