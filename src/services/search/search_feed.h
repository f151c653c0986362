// What the quick search finds, family by family: the records the program loaded and those the hub
// answers. Each family has at most one request to the hub in flight; an answer asked before newer
// records of its family arrived is dropped.
#pragma once

#include "search/search_entries.h"
#include "search/search_index.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <array>

class SearchFeed : public QObject
{
    Q_OBJECT

public:
    struct Records
    {
        QList<RequestRecords::RequestCard> requests;
        QList<NotificationRecords::NotificationItem> notifications;
        QList<AppRecords::AppCard> applications;
        QList<MeetingRecords::Meeting> meetings;
        QList<SearchEntries::AcademyItem> academy;
    };

    explicit SearchFeed(QObject* parent = nullptr);

    const Records& records() const { return m_records; }
    const SearchIndex& index() const { return m_index; }
    // Replaces the index's entries of one family that is not the hub's (the program's own actions).
    void setEntries(SearchFamily family, QList<SearchEntry> entries);

    // Asks the hub for every family again; a family whose request is still in flight asks once more
    // after it landed.
    void refresh();
    bool isAsking(SearchFamily family) const { return m_slots[int(family)].asking; }

    // Records a screen loaded: newer than any answer asked before. The requests and notifications
    // join those known (a screen may show a filtered part), the applications are the whole catalogue.
    void offerRequests(const QList<RequestRecords::RequestCard>& cards);
    void offerNotifications(const QList<NotificationRecords::NotificationItem>& items);
    void offerApplications(const QList<AppRecords::AppCard>& cards);

Q_SIGNALS:
    // The family's records and entries changed.
    void changed(SearchFamily family);
    // A request to the hub for the family landed: taken, or dropped (late, or failed).
    void answered(SearchFamily family, bool taken);

private:
    struct Slot
    {
        bool asking = false;
        bool again = false;
        // When the records on show were asked for or offered, on the feed's own count.
        quint64 shown = 0;
    };

    void ask(SearchFamily family);
    static QCoro::Task<> fetch(QPointer<SearchFeed> self, SearchFamily family, quint64 stamp);
    static QCoro::Task<bool> take(QPointer<SearchFeed> self, SearchFamily family, quint64 stamp, Records fresh);
    // Whether records stamped so are newer than those on show.
    bool isNewer(SearchFamily family, quint64 stamp) const { return stamp > m_slots[int(family)].shown; }
    void accept(SearchFamily family, quint64 stamp, Records& fresh, QList<SearchEntry> entries);

    Records m_records;
    SearchIndex m_index;
    std::array<Slot, searchFamilyCount> m_slots;
    quint64 m_count = 0;
};
