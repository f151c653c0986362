// A screen reader's walk through the accessibility tree, from a window down through every node.
#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>

namespace ScreenReader {

// Every node under the object's, depth first, visible or not (a reader may be told of hidden ones).
inline QList<QAccessibleInterface*> walk(QObject* top)
{
    QList<QAccessibleInterface*> found;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(top)};
    while (!pending.isEmpty() && found.size() < 50000) {
        QAccessibleInterface* node = pending.takeLast();
        if (!node || !node->isValid()) {
            continue;
        }
        found.append(node);
        for (int i = node->childCount() - 1; i >= 0; --i) {
            pending.append(node->child(i));
        }
    }
    return found;
}

// The nodes of the role under the object's whose names are shown to the user.
inline QList<QAccessibleInterface*> withRole(QObject* top, QAccessible::Role role)
{
    QList<QAccessibleInterface*> found;
    for (QAccessibleInterface* node : walk(top)) {
        if (node->role() == role && !node->state().invisible) {
            found.append(node);
        }
    }
    return found;
}

// Presses the node as a reader's user does: its press action, if it has one.
inline bool press(QAccessibleInterface* node)
{
    QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        return false;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace ScreenReader
