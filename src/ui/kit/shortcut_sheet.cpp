/*
 * Builds the shortcut dialog from the registry and opens it over a window. The constructor turns
 * the flat entry list into a two-level tree in a single pass, so it relies on the entries of a
 * group standing next to each other. show() first looks at the topmost overlay, then opens the
 * sheet, and only after that gives the table the focus and a current row.
 */
#include "kit/shortcut_sheet.h"

#include "kit/shortcut_registry.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ShortcutSheet::ShortcutSheet(QWidget* inWindow)
    : Dialog(inWindow, QStringLiteral("Pintasan Keyboard"))
    , m_table(new QTreeWidget(panel()))
{
    setObjectName(QStringLiteral("shortcutSheet"));
    setWide(true);
    m_table->setObjectName(QStringLiteral("shortcutTable"));
    m_table->setAccessibleName(QStringLiteral("Daftar pintasan keyboard"));
    m_table->setColumnCount(2);
    m_table->setHeaderLabels({QStringLiteral("Tombol"), QStringLiteral("Fungsi")});
    m_table->setRootIsDecorated(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->setMinimumHeight(320);
    QTreeWidgetItem* group = nullptr;
    for (const ShortcutRegistry::Entry& entry : ShortcutRegistry::entries()) {
        // A heading starts whenever the group differs from the one before: entries in groups A, A,
        // B give two headings, while A, B, A would give three.
        if (!group || group->text(0) != entry.group) {
            group = new QTreeWidgetItem(m_table, {entry.group});
            group->setFirstColumnSpanned(true);
            // A screen reader reads the row cell by cell: the spanned cell names its group too.
            group->setData(1, Qt::AccessibleTextRole, entry.group);
            // Enabled but not selectable, so a heading cannot become the selected row.
            group->setFlags(Qt::ItemIsEnabled);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
        }
        auto* row = new QTreeWidgetItem(group, {entry.keysLabel(), entry.description});
        row->setData(0, Qt::AccessibleTextRole, QString(entry.keysLabel() + QStringLiteral(": ") + entry.description));
        row->setData(0, Qt::UserRole, int(entry.id));
    }
    m_table->expandAll();
    // Without root decoration a collapsed group would offer no arrow to open it again, so the user
    // cannot collapse one.
    m_table->setItemsExpandable(false);
    contentLayout()->addWidget(m_table);
    addButton(QStringLiteral("Tutup"), QVariant(), true);
}

void ShortcutSheet::show(QWidget* inWindow)
{
    if (qobject_cast<ShortcutSheet*>(Overlay::topmostIn(inWindow))) {
        return;
    }
    auto* sheet = new ShortcutSheet(inWindow);
    sheet->open();
    sheet->m_table->setFocus();
    // The first top-level item is a heading, so the current row is its first child; an empty table
    // gets none.
    if (QTreeWidgetItem* first =
            sheet->m_table->topLevelItemCount() ? sheet->m_table->topLevelItem(0)->child(0) : nullptr) {
        sheet->m_table->setCurrentItem(first);
    }
}
