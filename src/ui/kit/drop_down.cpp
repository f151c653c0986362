#include "kit/drop_down.h"

#include <QStyledItemDelegate>

DropDown::DropDown(const QString& accessibleName, QWidget* parent)
    : QComboBox(parent)
{
    setAccessibleName(accessibleName);
    // A turn of the wheel never picks an option of a drop-down that was only passed over.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Its options take the style sheet's look for list items.
    setItemDelegate(new QStyledItemDelegate(this));
}

void DropDown::addOption(const QString& text, const QVariant& value)
{
    addItem(text, value);
}

bool DropDown::selectValue(const QVariant& value)
{
    const int index = findData(value);
    if (index < 0) {
        return false;
    }
    setCurrentIndex(index);
    return true;
}
