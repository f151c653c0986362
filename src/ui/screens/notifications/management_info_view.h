// The sheet of an active management information item: its period, body and links.
#pragma once

#include "notifications/notification_records.h"
#include "screens/notifications/notification_sheet_view.h"

class ManagementInfoView : public NotificationSheetView
{
    Q_OBJECT

public:
    explicit ManagementInfoView(const NotificationRecords::ManagementInfoItem& info, QWidget* parent = nullptr);
};
