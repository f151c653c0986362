// A grid whose number of columns follows the width it has.
#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

class ResponsiveGrid : public QWidget
{
    Q_OBJECT

public:
    // From this width on, this many columns.
    struct Step
    {
        int minimumWidth;
        int columns;
    };

    // The steps from narrowest to widest; below the first, its column count.
    explicit ResponsiveGrid(QList<Step> steps, int spacing = 12, QWidget* parent = nullptr);

    static int columnsFor(int width, const QList<Step>& steps);
    int columns() const { return m_columns; }
    void addWidget(QWidget* widget);

    // As narrow as the fewest columns allow, whatever the columns now: the grid narrows with its pane.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QList<Step> m_steps;
    QList<QWidget*> m_items;
    QGridLayout* m_layout;
    int m_columns = 0;
};
