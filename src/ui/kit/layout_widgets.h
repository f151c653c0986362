// The widgets of one type that a layout holds directly, in their order.
#pragma once

#include <QLayout>
#include <QList>

template <typename T>
QList<T*> layoutWidgets(const QLayout* layout)
{
    QList<T*> widgets;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* widget = qobject_cast<T*>(layout->itemAt(i)->widget())) {
            widgets.append(widget);
        }
    }
    return widgets;
}
