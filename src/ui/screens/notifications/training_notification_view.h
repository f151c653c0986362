// The sheet of an academy training or session notification, and the way to the training or academy.
#pragma once

#include "notifications/notification_records.h"
#include "screens/notifications/notification_sheet_view.h"

class TrainingNotificationView : public NotificationSheetView
{
    Q_OBJECT

public:
    explicit TrainingNotificationView(const NotificationRecords::TrainingSheet& sheet, QWidget* parent = nullptr);

    Button* openButton() const { return m_open; }
    // The training "Buka Academy" opens; none opens the academy overview.
    std::optional<qint64> batchId() const { return m_batchId; }

Q_SIGNALS:
    // "Buka Academy": the sheet closes, then the training detail or the academy opens.
    void academyRequested();

private:
    std::optional<qint64> m_batchId;
    Button* m_open;
};
