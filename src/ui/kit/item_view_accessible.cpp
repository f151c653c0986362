/*
 * Presents an item view to screen readers as a list with one accessible child per row. The
 * children are made on demand by child(), registered with QAccessible and remembered by row number
 * in m_entries, and childAt() and focusChild() go through the same path. An entry holds only a
 * guarded view pointer and a persistent index, so it can outlast its row and then reports itself
 * invalid. Such entries are replaced when their row is next asked for, and the destructor deletes
 * those that remain.
 */
#include "kit/item_view_accessible.h"

#include "kit/activatable_items.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

// One entry of the view: its row's accessible text, its place on the screen, press and focus.
class ItemViewEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemViewEntry(QAbstractItemView* view, const QModelIndex& index)
        : m_view(view)
        , m_index(index)
    {}

    int row() const { return m_index.row(); }

    // The model comparison matters after the view is given another model: the old index can still
    // be valid in its own model but no longer belongs to this view. The other methods rely on this
    // check before they touch the view.
    bool isValid() const override { return m_view && m_index.isValid() && m_index.model() == m_view->model(); }
    // An entry has no QObject behind it, so QAccessible cannot find it by object; it is known by
    // its registered id alone.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text type) const override
    {
        if (!isValid()) {
            return {};
        }
        switch (type) {
        case QAccessible::Name: {
            const QString name = m_index.data(Qt::AccessibleTextRole).toString();
            // The view's displayed text stands in when the model gives no accessible text, so a
            // plain model still has names to read out.
            return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect area = m_view->visualRect(m_index);
        // visualRect() is in viewport coordinates, so the viewport does the mapping; mapping
        // through the view itself would be off by its frame or margins.
        return {m_view->viewport()->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.invisible = !m_view->isVisible();
        // Offscreen means scrolled out of sight or covered, apart from invisible, which is about
        // the whole view being hidden.
        state.offscreen = !m_view->viewport()->visibleRegion().intersects(m_view->visualRect(m_index));
        state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        state.disabled = !m_view->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed because the class has two bases: a bare this turned into void* would
        // point at the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString& actionName) override
    {
        if (!isValid() || !m_view->isEnabled()) {
            return;
        }
        const QModelIndex index = m_index;
        if (actionName == pressAction()) {
            // Only views that implement ActivatableItems can be pressed; for others the action
            // does nothing.
            if (auto* items = qobject_cast<ActivatableItems*>(m_view.data())) {
                items->activateItem(index);
            }
        } else if (actionName == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->setCurrentIndex(index);
        }
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        return actionName == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

private:
    QPointer<QAbstractItemView> m_view;
    // Follows its row as rows move: when one is inserted above row 4, this reads 5, while the key
    // in m_entries is still 4.
    QPersistentModelIndex m_index;
};

} // namespace

ItemViewAccessible::ItemViewAccessible(QAbstractItemView* view)
    : QAccessibleWidget(view, QAccessible::List)
{}

ItemViewAccessible::~ItemViewAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_entries)) {
        // QAccessible owns the registered entries, not this object, so they would stay in its
        // cache if they were not deleted here.
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAbstractItemView* ItemViewAccessible::view() const
{
    return qobject_cast<QAbstractItemView*>(widget());
}

int ItemViewAccessible::childCount() const
{
    const QAbstractItemView* items = view();
    return items && items->model() ? items->model()->rowCount(items->rootIndex()) : 0;
}

QAccessibleInterface* ItemViewAccessible::child(int index) const
{
    // Covers a missing view or model too: childCount() is 0 then, so no index passes and the
    // pointers below are not null.
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    QAbstractItemView* items = view();
    const QModelIndex row = items->model()->index(index, 0, items->rootIndex());
    if (const auto known = m_entries.constFind(index); known != m_entries.cend()) {
        auto* entry = static_cast<ItemViewEntry*>(QAccessible::accessibleInterface(*known));
        // An entry is reused only while it still stands at the row asked for. If the entry kept
        // under 4 has moved to row 5, it is deleted and a new one is made for row 4.
        if (entry && entry->isValid() && entry->row() == index) {
            return entry;
        }
        QAccessible::deleteAccessibleInterface(*known);
        m_entries.erase(known);
    }
    auto* entry = new ItemViewEntry(items, row);
    m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
    return entry;
}

int ItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        // The pointer is matched against registered entries first, which is what makes the cast
        // below valid. The answer is the entry's present row, not its key, as the row may have
        // moved since.
        if (QAccessible::accessibleInterface(entry.value()) == child) {
            const auto* known = static_cast<const ItemViewEntry*>(child);
            return known->isValid() ? known->row() : -1;
        }
    }
    return -1;
}

QAccessibleInterface* ItemViewAccessible::childAt(int x, int y) const
{
    const QAbstractItemView* items = view();
    if (!items) {
        return nullptr;
    }
    // Screen coordinates are mapped to the viewport, which indexAt() expects. A point on no item
    // gives an invalid index and so no child.
    const QModelIndex under = items->indexAt(items->viewport()->mapFromGlobal(QPoint(x, y)));
    return under.isValid() ? child(under.row()) : nullptr;
}

QAccessibleInterface* ItemViewAccessible::focusChild() const
{
    const QAbstractItemView* items = view();
    // An entry counts as focused only while the view itself has the keyboard focus, in line with
    // the focused state the entry reports.
    return items && items->hasFocus() && items->currentIndex().isValid() ? child(items->currentIndex().row()) : nullptr;
}
