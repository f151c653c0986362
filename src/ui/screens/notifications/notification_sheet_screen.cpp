/*
 * Wraps a sheet view in page margins and finishes itself when the view asks to close.
 */
#include "screens/notifications/notification_sheet_screen.h"

#include "kit/spacing.h"
#include "screens/notifications/notification_sheet_view.h"

#include <QVBoxLayout>

NotificationSheetScreen::NotificationSheetScreen(NotificationSheetView* view, QWidget* parent)
    : Screen(QStringLiteral("Detail Notifikasi"), parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("notificationSheetScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::page, Spacing::section, Spacing::page, Spacing::section);
    // The layout makes the view a child of this screen, which from then on deletes it.
    layout->addWidget(view);
    view->show();
    connect(view, &NotificationSheetView::closeRequested, this, [this] { finish(); });
}
