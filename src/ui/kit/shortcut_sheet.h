// The sheet of every keyboard shortcut, grouped by the screen they work on, read from the registry.
#pragma once

#include "kit/dialog.h"

class QTreeWidget;

class ShortcutSheet : public Dialog
{
    Q_OBJECT

public:
    explicit ShortcutSheet(QWidget* inWindow);

    // One top-level item per group, one child per shortcut: its keys, then what they do.
    QTreeWidget* table() const { return m_table; }

    // Opens the sheet over the widget's window, unless one is open there already.
    static void show(QWidget* inWindow);

private:
    QTreeWidget* m_table;
};
