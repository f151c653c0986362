/*
 * Takes items off the front until none is left, descending into inner layouts.
 */
#include "kit/clear_layout.h"

#include <QLayout>
#include <QWidget>

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        // An inner layout is itself the item, so it is emptied first.
        delete item;
    }
}
