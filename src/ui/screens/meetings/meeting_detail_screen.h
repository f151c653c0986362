// One meeting: when and where, the user's attendance and notes, and its minutes, which open in the web page screen
// after the meeting was fetched again.
#pragma once

#include "kit/screen.h"
#include "meetings/meeting_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class Button;
class QVBoxLayout;

class MeetingDetailScreen : public Screen
{
    Q_OBJECT

public:
    // Fetches the meeting again: the fresh meeting, or none when the hub no longer has it.
    using Refresh = std::function<QCoro::Task<std::optional<MeetingRecords::Meeting>>()>;

    MeetingDetailScreen(MeetingRecords::Meeting meeting, Refresh refresh, QWidget* parent = nullptr);

    const MeetingRecords::Meeting& meeting() const { return m_meeting; }
    Button* minutesButton() const { return m_minutes; }
    bool isOpening() const { return m_opening; }
    // The meeting as the hub has it now.
    void setMeeting(const MeetingRecords::Meeting& meeting);

    // Fetches the meeting again, then opens its minutes, or says that there are none.
    void openMom();

private:
    static QCoro::Task<> openWith(QPointer<MeetingDetailScreen> self);
    void render();
    void setOpening(bool opening);

    MeetingRecords::Meeting m_meeting;
    Refresh m_refresh;
    QVBoxLayout* m_body;
    Button* m_minutes = nullptr;
    bool m_opening = false;
};
