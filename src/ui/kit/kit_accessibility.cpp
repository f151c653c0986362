#include "kit/kit_accessibility.h"

#include "kit/activatable_items.h"
#include "kit/item_view_accessible.h"
#include "kit/pressable.h"
#include "kit/pressable_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace {

// Qt asks with the object's class and then each class it derives from; the object alone decides here.
QAccessibleInterface* kitInterface(const QString&, QObject* object)
{
    if (auto* pressable = qobject_cast<Pressable*>(object); pressable && object->isWidgetType()) {
        return new PressableAccessible(static_cast<QWidget*>(object), pressable);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(object); view && qobject_cast<ActivatableItems*>(object)) {
        return new ItemViewAccessible(view);
    }
    return nullptr;
}

} // namespace

namespace KitAccessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&kitInterface);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace KitAccessibility
