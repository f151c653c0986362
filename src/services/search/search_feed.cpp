#include "search/search_feed.h"

#include "academy/academy_service.h"
#include "api_exception.h"
#include "apps/app_service.h"
#include "async_task.h"
#include "meetings/meeting_service.h"
#include "notifications/notification_service.h"
#include "off_thread.h"
#include "requests/request_service.h"

#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcSearchFeed, "sarvento.search.feed")

namespace {

constexpr std::array hubFamilies{SearchFamily::request, SearchFamily::notification, SearchFamily::application,
                                 SearchFamily::meeting, SearchFamily::training};

// The fresh records first, then those known that they do not replace.
template<typename T>
QList<T> joined(const QList<T>& fresh, const QList<T>& known)
{
    QSet<qint64> ids;
    for (const T& item : fresh) {
        if (item.id) {
            ids.insert(*item.id);
        }
    }
    QList<T> all = fresh;
    for (const T& item : known) {
        if (!item.id || !ids.contains(*item.id)) {
            all.append(item);
        }
    }
    return all;
}

QList<SearchEntry> entriesOf(SearchFamily family, const SearchFeed::Records& records)
{
    switch (family) {
    case SearchFamily::request:
        return SearchEntries::requests(records.requests);
    case SearchFamily::notification:
        return SearchEntries::notifications(records.notifications);
    case SearchFamily::application:
        return SearchEntries::applications(records.applications);
    case SearchFamily::meeting:
        return SearchEntries::meetings(records.meetings);
    case SearchFamily::training:
        return SearchEntries::academy(records.academy);
    case SearchFamily::action:
        break;
    }
    return {};
}

// The hub's records of one family.
QCoro::Task<SearchFeed::Records> hubRecords(SearchFamily family)
{
    SearchFeed::Records fresh;
    switch (family) {
    case SearchFamily::request: {
        auto asking = RequestService::activity(QStringLiteral("all"));
        fresh.requests = SearchEntries::requestCards(co_await std::move(asking));
        break;
    }
    case SearchFamily::notification: {
        auto asking = NotificationService::list(NotificationRecords::StatusFilter::all);
        fresh.notifications = (co_await std::move(asking)).items;
        break;
    }
    case SearchFamily::application: {
        auto asking = AppService::catalogue();
        fresh.applications = co_await std::move(asking);
        break;
    }
    case SearchFamily::meeting: {
        auto asking = MeetingService::list();
        fresh.meetings = (co_await std::move(asking)).all;
        break;
    }
    case SearchFamily::training: {
        auto asking = AcademyService::overview();
        fresh.academy = SearchEntries::academyItems(co_await std::move(asking));
        break;
    }
    case SearchFamily::action:
        break;
    }
    co_return fresh;
}

} // namespace

SearchFeed::SearchFeed(QObject* parent)
    : QObject(parent)
{}

void SearchFeed::setEntries(SearchFamily family, QList<SearchEntry> entries)
{
    m_index.setEntries(family, std::move(entries));
    Q_EMIT changed(family);
}

void SearchFeed::refresh()
{
    for (const SearchFamily family : hubFamilies) {
        ask(family);
    }
}

void SearchFeed::ask(SearchFamily family)
{
    Slot& slot = m_slots[int(family)];
    if (slot.asking) {
        slot.again = true;
        return;
    }
    slot.asking = true;
    slot.again = false;
    AsyncTask::start(fetch(this, family, ++m_count));
}

QCoro::Task<> SearchFeed::fetch(QPointer<SearchFeed> self, SearchFamily family, quint64 stamp)
{
    std::optional<Records> fresh;
    try {
        auto asking = hubRecords(family);
        fresh = co_await std::move(asking);
    } catch (const ApiException& error) {
        qCDebug(lcSearchFeed) << "no" << searchFamilyLabel(family) << "from the hub:" << error.message();
    }
    if (!self) {
        co_return;
    }
    bool taken = false;
    if (fresh && !self->isNewer(family, stamp)) {
        // A screen offered its records since this was asked: they stay as they are, and of a list that
        // may have been a part (a filter, the unread tab), the hub's answer adds what they lacked.
        switch (family) {
        case SearchFamily::request:
            fresh->requests = joined(self->m_records.requests, fresh->requests);
            stamp = ++self->m_count;
            break;
        case SearchFamily::notification:
            fresh->notifications = joined(self->m_records.notifications, fresh->notifications);
            stamp = ++self->m_count;
            break;
        default:
            fresh.reset();
            break;
        }
    }
    if (fresh) {
        auto taking = take(self, family, stamp, std::move(*fresh));
        taken = co_await std::move(taking);
        if (!self) {
            co_return;
        }
    }
    self->m_slots[int(family)].asking = false;
    Q_EMIT self->answered(family, taken);
    if (self->m_slots[int(family)].again) {
        self->ask(family);
    }
}

QCoro::Task<bool> SearchFeed::take(QPointer<SearchFeed> self, SearchFamily family, quint64 stamp, Records fresh)
{
    // A long list is folded for the search on a worker.
    auto folding = OffThread::read(fresh, [family](const Records& records) { return entriesOf(family, records); });
    QList<SearchEntry> entries = co_await std::move(folding);
    if (!self || !self->isNewer(family, stamp)) {
        co_return false;
    }
    self->accept(family, stamp, fresh, std::move(entries));
    co_return true;
}

void SearchFeed::accept(SearchFamily family, quint64 stamp, Records& fresh, QList<SearchEntry> entries)
{
    switch (family) {
    case SearchFamily::request:
        m_records.requests = std::move(fresh.requests);
        break;
    case SearchFamily::notification:
        m_records.notifications = std::move(fresh.notifications);
        break;
    case SearchFamily::application:
        m_records.applications = std::move(fresh.applications);
        break;
    case SearchFamily::meeting:
        m_records.meetings = std::move(fresh.meetings);
        break;
    case SearchFamily::training:
        m_records.academy = std::move(fresh.academy);
        break;
    case SearchFamily::action:
        break;
    }
    m_slots[int(family)].shown = stamp;
    m_index.setEntries(family, std::move(entries));
    Q_EMIT changed(family);
}

void SearchFeed::offerRequests(const QList<RequestRecords::RequestCard>& cards)
{
    Records fresh;
    fresh.requests = joined(cards, m_records.requests);
    AsyncTask::start(take(this, SearchFamily::request, ++m_count, std::move(fresh)));
}

void SearchFeed::offerNotifications(const QList<NotificationRecords::NotificationItem>& items)
{
    Records fresh;
    fresh.notifications = joined(items, m_records.notifications);
    AsyncTask::start(take(this, SearchFamily::notification, ++m_count, std::move(fresh)));
}

void SearchFeed::offerApplications(const QList<AppRecords::AppCard>& cards)
{
    Records fresh;
    fresh.applications = cards;
    AsyncTask::start(take(this, SearchFamily::application, ++m_count, std::move(fresh)));
}
