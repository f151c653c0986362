// One meeting of the list: its title, when and where, the user's attendance and whether its minutes are there.
#pragma once

#include "kit/tappable_card.h"
#include "meetings/meeting_records.h"

class MeetingCard : public TappableCard
{
    Q_OBJECT

public:
    explicit MeetingCard(const MeetingRecords::Meeting& meeting, QWidget* parent = nullptr);

    const MeetingRecords::Meeting& meeting() const { return m_meeting; }

private:
    MeetingRecords::Meeting m_meeting;
};
