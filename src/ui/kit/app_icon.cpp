#include "kit/app_icon.h"

#include <QCoreApplication>

#include <utility>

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

namespace {

QIcon* shared = nullptr;

} // namespace

QIcon icon()
{
    // One icon for the window, the splash and the side rail: its picture is read once, not at every use.
    if (!shared) {
        registerResources();
        shared = new QIcon(QStringLiteral(":/icons/sarvento-access.svg"));
        qAddPostRoutine([] { delete std::exchange(shared, nullptr); });
    }
    return *shared;
}

} // namespace AppIcon
