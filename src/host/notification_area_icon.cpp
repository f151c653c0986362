/*
 * Fills a menu with the open and quit entries and passes a click on either on as this icon's
 * signal, leaving the action to whoever listens.
 */
#include "notification_area_icon.h"

#include <QMenu>

void NotificationAreaIcon::fillMenu(QMenu* menu)
{
    connect(menu->addAction(openText), &QAction::triggered, this, &NotificationAreaIcon::openRequested);
    menu->addSeparator();
    connect(menu->addAction(quitText), &QAction::triggered, this, &NotificationAreaIcon::quitRequested);
}
