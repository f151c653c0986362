// What the quick search finds of each family's records: their entries, and the academy's items.
#pragma once

#include "academy/academy_records.h"
#include "apps/app_records.h"
#include "meetings/meeting_records.h"
#include "notifications/notification_records.h"
#include "requests/request_records.h"
#include "search/search_index.h"

namespace SearchEntries {

// The requests waiting for the user, then the user's own, each request once.
QList<RequestRecords::RequestCard> requestCards(const RequestRecords::Activity& activity);

// Ticket number, type, requester, status and branch.
QList<SearchEntry> requests(const QList<RequestRecords::RequestCard>& cards);
// Title and text.
QList<SearchEntry> notifications(const QList<NotificationRecords::NotificationItem>& items);
// Name, description and category.
QList<SearchEntry> applications(const QList<AppRecords::AppCard>& cards);
// Title, room and date.
QList<SearchEntry> meetings(const QList<MeetingRecords::Meeting>& meetings);

// A training, a task or a class session the user teaches, and the academy screen it opens.
struct AcademyItem
{
    QString title;
    QString subtitle;
    QStringList fields;
    AcademyRecords::AcademyLink link;
};
// The trainings, the tasks and the teaching schedule that open something, in that order.
QList<AcademyItem> academyItems(const AcademyRecords::AcademyOverview& overview);
// Title and topic.
QList<SearchEntry> academy(const QList<AcademyItem>& items);

} // namespace SearchEntries
