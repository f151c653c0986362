// The sections of a dashboard on a page of any width: one column on a narrow page; on a wide one the
// first section across the whole width and the others, in their reading order, down two or three
// columns of about equal height.
#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

class DashboardColumns : public QWidget
{
    Q_OBJECT

public:
    static constexpr int twoColumnsWidth = 760;
    static constexpr int threeColumnsWidth = 1180;

    explicit DashboardColumns(QWidget* parent = nullptr);

    static int columnsFor(int width);

    // Takes the sections over in reading order; the ones before go.
    void setSections(const QList<QWidget*>& sections);
    const QList<QWidget*>& sections() const { return m_sections; }
    int columns() const { return m_columns; }
    // The column a section stands in; -1 for the first, which spans them all.
    int columnOf(const QWidget* section) const;

    // As narrow as one column allows: fewer columns are shown before any is squeezed below its sections.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int columns);
    // The columns the width holds: as many as it is wide enough for, no more than the sections fit.
    int columnsFitting(int width) const;
    int widestSection() const;
    // Where each column after the first starts, so that the tallest column is as short as it can be.
    QList<int> splits(int columns, int columnWidth) const;

    QVBoxLayout* m_outer;
    QHBoxLayout* m_row;
    QList<QVBoxLayout*> m_columnLayouts;
    QList<QWidget*> m_sections;
    QList<int> m_columnOf;
    int m_columns = 0;
};
