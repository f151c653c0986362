// The sheet of a notification that has no place of its own: its title, message, links and the
// hub's source, type and priority.
#pragma once

#include "notifications/notification_records.h"
#include "screens/notifications/notification_sheet_view.h"

class NotificationDetailView : public NotificationSheetView
{
    Q_OBJECT

public:
    explicit NotificationDetailView(const NotificationRecords::DetailSheet& sheet, QWidget* parent = nullptr);
};
