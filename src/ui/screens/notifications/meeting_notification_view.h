// The sheet of a meeting invitation, change or cancellation, and the way to the meeting list.
#pragma once

#include "notifications/notification_records.h"
#include "screens/notifications/notification_sheet_view.h"

class MeetingNotificationView : public NotificationSheetView
{
    Q_OBJECT

public:
    explicit MeetingNotificationView(const NotificationRecords::MeetingSheet& sheet, QWidget* parent = nullptr);

    Button* openButton() const { return m_open; }

Q_SIGNALS:
    // "Buka Meeting": the sheet closes, then the meeting list opens.
    void meetingsRequested();

private:
    Button* m_open;
};
