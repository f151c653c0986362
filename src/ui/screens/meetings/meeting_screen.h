// The user's meetings in two sections, those to come and the history; from it the user checks in to a meeting by
// its QR code and opens a meeting's detail.
#pragma once

#include "kit/screen.h"
#include "meetings/meeting_records.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class Button;
class ListDetailLayout;
class LoadablePage;
class MeetingCard;
class QVBoxLayout;

class MeetingScreen : public Screen
{
    Q_OBJECT

public:
    explicit MeetingScreen(QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    // The list beside the meeting chosen in it on a wide window; a meeting is pushed over it on a narrow
    // one, and one on show when the window narrows takes the list's place.
    ListDetailLayout* listDetail() const { return m_split; }
    Button* scanButton() const { return m_scan; }
    const MeetingRecords::MeetingList& meetings() const { return m_list; }
    QList<MeetingCard*> upcomingCards() const;
    QList<MeetingCard*> historyCards() const;

    void loadData();
    // Shows the meeting's detail beside the list, or over it on a narrow window; the detail fetches the list again
    // before it opens the minutes.
    void openDetail(const MeetingRecords::Meeting& meeting);
    // Opens the scanner; after a check-in the list loads again, then says so.
    void scanMeetingAttendance();

private:
    static QCoro::Task<> scanWith(QPointer<MeetingScreen> self);
    // The fresh copy of the meeting, putting the fresh list on show; none when that fails or the hub no
    // longer has it, so that the detail keeps what it shows.
    static QCoro::Task<std::optional<MeetingRecords::Meeting>> refreshMeeting(QPointer<MeetingScreen> self,
                                                                              MeetingRecords::Meeting meeting);
    bool show(const MeetingRecords::MeetingList& list);
    QWidget* createHeader();
    static QList<MeetingCard*> cardsIn(const QVBoxLayout* section);
    void fill(QVBoxLayout* section, const QList<MeetingRecords::Meeting>& meetings, const QString& emptyText);

    LoadablePage* m_page;
    ListDetailLayout* m_split;
    Button* m_scan;
    QVBoxLayout* m_upcoming;
    QVBoxLayout* m_history;
    MeetingRecords::MeetingList m_list;
};
