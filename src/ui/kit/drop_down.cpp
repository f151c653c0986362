#include "kit/drop_down.h"

DropDown::DropDown(const QString& accessibleName, QWidget* parent)
    : QComboBox(parent)
{
    setAccessibleName(accessibleName);
    // A turn of the wheel never picks an option of a drop-down that was only passed over.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
