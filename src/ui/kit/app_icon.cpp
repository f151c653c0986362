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
#ifdef SARVENTO_RASTER_PICTURES
        shared = new QIcon;
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            shared->addFile(QStringLiteral(":/icons/sarvento-access-%1.png").arg(size), QSize(size, size));
        }
#else
        shared = new QIcon(QStringLiteral(":/icons/sarvento-access.svg"));
#endif
        qAddPostRoutine([] { delete std::exchange(shared, nullptr); });
    }
    return *shared;
}

QString picturePath(const QString& name)
{
#ifdef SARVENTO_RASTER_PICTURES
    // Drawn at 1× and 2× ("@2x"), which Qt chooses by the screen's scale.
    return QStringLiteral(":/icons/%1.png").arg(name);
#else
    return QStringLiteral(":/icons/%1.svg").arg(name);
#endif
}

} // namespace AppIcon
