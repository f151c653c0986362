/*
 * Builds the plain sheet from top to bottom in the scrolling body of its base class, with the
 * close button as the only one in the footer.
 */
#include "screens/notifications/notification_detail_view.h"

#include "kit/app_style.h"
#include "kit/text_label.h"
#include "screens/notifications/link_buttons.h"
#include "screens/notifications/meta_row.h"

#include <QVBoxLayout>

// Passes no heights, which stands for a sheet as tall as its content.
NotificationDetailView::NotificationDetailView(const NotificationRecords::DetailSheet& sheet, QWidget* parent)
    : NotificationSheetView(std::nullopt, parent)
{
    setObjectName(QStringLiteral("notificationDetailView"));
    auto* title = new TextLabel(sheet.title, AppStyle::Role::heading);
    title->setObjectName(QStringLiteral("sheetTitle"));
    body()->addWidget(title);
    auto* message = new TextLabel(sheet.message, AppStyle::Role::body);
    message->setObjectName(QStringLiteral("sheetMessage"));
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body()->addWidget(message);
    body()->addWidget(new LinkButtons(sheet.links));
    for (const NotificationRecords::MetaRow& row : sheet.meta) {
        body()->addWidget(new MetaRow(row.label, row.value));
    }
    // Takes up spare height below the last row, so the content stays together at the top.
    body()->addStretch();
    addCloseButton(false);
}
