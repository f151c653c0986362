/*
 * Shows the outcome of a check-in as a dialog with an icon beside the title, one row for each
 * detail line and a closing button. It only displays the result; the scanner waits for it to close
 * and then finishes with that result.
 */
#include "screens/scanner/check_in_result_dialog.h"

#include "kit/icon_label.h"
#include "kit/key_value_line.h"
#include "kit/spacing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CheckInResultDialog::CheckInResultDialog(QWidget* inWindow, const CheckInResult& result)
    : Dialog(inWindow, result.title, result.message)
{
    setObjectName(QStringLiteral("checkInResultDialog"));
    setDismissible(false);
    // The icon goes before the title, in the title's row.
    if (auto* title = panel()->findChild<QLabel*>(QStringLiteral("dialogTitle"))) {
        if (auto* outer = qobject_cast<QVBoxLayout*>(panel()->layout())) {
            // Takes the title out of the layout but not out of the panel, so the widget lives on
            // and can join the new row. If the title or a vertical layout is not found, the dialog
            // simply has no icon.
            outer->removeWidget(title);
            auto* row = new QHBoxLayout;
            row->setSpacing(Spacing::tight);
            auto* icon = new IconLabel(result.alreadyCheckedIn ? Icon::info : Icon::checkCircle, result.tone, 26);
            icon->setObjectName(QStringLiteral("checkInResultIcon"));
            row->addWidget(icon);
            row->addWidget(title, 1);
            outer->insertLayout(0, row);
        }
    }
    for (const CheckInResult::Line& line : result.lines) {
        auto* row = new KeyValueLine(line.label, line.value, panel());
        // One width for all labels makes the values start in the same column.
        row->setKeyWidth(labelWidth);
        contentLayout()->addWidget(row);
    }
    addButton(QStringLiteral("Selesai"), true, true);
}
