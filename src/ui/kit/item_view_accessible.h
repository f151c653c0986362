// A painted item view for screen readers: a list with one named entry per row of its model, each
// of which can be focused and pressed (the view's own activation).
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QAbstractItemView;

class ItemViewAccessible : public QAccessibleWidget
{
public:
    explicit ItemViewAccessible(QAbstractItemView* view);
    ~ItemViewAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QAbstractItemView* view() const;

    // The entries made so far, by row; one whose row moved is made anew.
    mutable QHash<int, QAccessible::Id> m_entries;
};
