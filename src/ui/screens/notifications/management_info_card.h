// One active management information item in the centre: its category, period, title and body.
#pragma once

#include "kit/tappable_card.h"
#include "notifications/notification_records.h"

class ManagementInfoCard : public TappableCard
{
    Q_OBJECT

public:
    explicit ManagementInfoCard(const NotificationRecords::ManagementInfoItem& info, QWidget* parent = nullptr);

    const NotificationRecords::ManagementInfoItem& info() const { return m_info; }

private:
    NotificationRecords::ManagementInfoItem m_info;
};
