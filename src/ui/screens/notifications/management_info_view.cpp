/*
 * Fills the sheet base's body from top to bottom with a badge, title, period, text and links of
 * one management information item, then asks the base for its close button. Everything is built
 * once in the constructor from the item passed in.
 */
#include "screens/notifications/management_info_view.h"

#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/notifications/link_buttons.h"
#include "screens/notifications/meta_row.h"

#include <QVBoxLayout>

ManagementInfoView::ManagementInfoView(const NotificationRecords::ManagementInfoItem& info, QWidget* parent)
    : NotificationSheetView(BottomSheet::Heights{0.78, 0.45, 0.92}, parent)
{
    setObjectName(QStringLiteral("managementInfoView"));
    body()->addWidget(new Badge(QStringLiteral("Info Manajemen"), Tone::info), 0, Qt::AlignLeft);
    auto* title = new TextLabel(info.title, AppStyle::Role::title);
    title->setObjectName(QStringLiteral("sheetTitle"));
    body()->addWidget(title);
    const NotificationRecords::MetaRow period = info.periodRow();
    body()->addWidget(new MetaRow(period.label, period.value));
    auto* text = new TextLabel(info.body, AppStyle::Role::body);
    text->setObjectName(QStringLiteral("sheetMessage"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body()->addWidget(text);
    // No check for links is needed here: LinkButtons hides itself when the list is empty.
    body()->addWidget(new LinkButtons(info.links));
    // The stretch takes up spare height, so short content stays at the top instead of spreading
    // out.
    body()->addStretch();
    addCloseButton(false);
}
