#include "kit/app_icon.h"

// Resources of a static library are registered by hand, outside any namespace.
static void registerIconResources()
{
    Q_INIT_RESOURCE(ui_resources);
}

namespace AppIcon {

void registerResources()
{
    static const bool registered = (registerIconResources(), true);
    Q_UNUSED(registered);
}

QIcon icon()
{
    registerResources();
    return QIcon(QStringLiteral(":/icons/sarvento-access.svg"));
}

} // namespace AppIcon
