// A painted view whose entries open as a click on them does: what a screen reader's press reaches.
#pragma once

#include <QModelIndex>
#include <QObject>

class ActivatableItems
{
public:
    virtual ~ActivatableItems() = default;

    // Makes the entry current and opens it, as a click or Enter on it would.
    virtual void activateItem(const QModelIndex& index) = 0;
};

#define ActivatableItems_iid "id.co.sarvento.Access.ActivatableItems"
Q_DECLARE_INTERFACE(ActivatableItems, ActivatableItems_iid)
