/*
 * Converts each family's records into the uniform entries that the search index ranks. An entry's
 * position is the record's index in the list passed in, so the caller must resolve a hit against
 * that same list, unchanged and in the same order. Requests and academy records go through a first
 * step, requestCards or academyItems, that filters them into such a list; the other families are
 * converted directly.
 */
#include "search/search_entries.h"

#include <QSet>

namespace SearchEntries {

namespace {

const QString dot = QStringLiteral(" • ");

QString joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        // Blank parts are dropped before joining, so a missing ticket or room leaves no stray
        // separator in the subtitle.
        if (!part.trimmed().isEmpty()) {
            kept.append(part.trimmed());
        }
    }
    return kept.join(dot);
}

// The first line of a long text, short enough for one result row.
QString firstLine(const QString& text)
{
    constexpr qsizetype longest = 90;
    const QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
    // Cutting to 89 characters leaves room for the ellipsis, so the row text never exceeds 90.
    return line.size() > longest ? line.left(longest - 1) + QChar(0x2026) : line;
}

} // namespace

QList<RequestRecords::RequestCard> requestCards(const RequestRecords::Activity& activity)
{
    QList<RequestRecords::RequestCard> cards;
    QSet<qint64> seen;
    for (const QList<RequestRecords::RequestCard>* list : {&activity.waiting, &activity.own}) {
        for (const RequestRecords::RequestCard& card : *list) {
            // A card without an id cannot be opened, so it is no search result. The waiting list
            // is walked first, so a request in both lists keeps its waiting card and that card's
            // tone.
            if (card.id && !seen.contains(*card.id)) {
                seen.insert(*card.id);
                cards.append(card);
            }
        }
    }
    return cards;
}

QList<SearchEntry> requests(const QList<RequestRecords::RequestCard>& cards)
{
    QList<SearchEntry> entries;
    entries.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const RequestRecords::RequestCard& card = cards.at(i);
        // The subtitle is only displayed, never searched: what should be found must also be in the
        // title, the fields or the ticket. The branch shows the reverse case, searched here but
        // not displayed. The ticket is passed apart from the fields because it gets its own
        // matching by parts.
        entries.append(SearchEntry::make(SearchFamily::request, i, card.title,
                                         joined({card.ticket, card.status, card.requester}),
                                         {card.requester, card.status, card.branch}, card.ticket));
    }
    return entries;
}

QList<SearchEntry> notifications(const QList<NotificationRecords::NotificationItem>& items)
{
    QList<SearchEntry> entries;
    entries.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const NotificationRecords::NotificationItem& item = items.at(i);
        // The row shows a shortened first line, while the whole message is searched, so a hit may
        // rest on words the row does not show.
        entries.append(
            SearchEntry::make(SearchFamily::notification, i, item.title, firstLine(item.message), {item.message}));
    }
    return entries;
}

QList<SearchEntry> applications(const QList<AppRecords::AppCard>& cards)
{
    QList<SearchEntry> entries;
    entries.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const AppRecords::AppCard& card = cards.at(i);
        entries.append(SearchEntry::make(SearchFamily::application, i, card.name, firstLine(card.description),
                                         {card.description, card.category}));
    }
    return entries;
}

QList<SearchEntry> meetings(const QList<MeetingRecords::Meeting>& meetings)
{
    QList<SearchEntry> entries;
    entries.reserve(meetings.size());
    for (qsizetype i = 0; i < meetings.size(); ++i) {
        const MeetingRecords::Meeting& meeting = meetings.at(i);
        entries.append(SearchEntry::make(SearchFamily::meeting, i, meeting.title,
                                         joined({meeting.scheduleLine(), meeting.room}),
                                         {meeting.room, meeting.date, meeting.scheduleLine()}));
    }
    return entries;
}

QList<AcademyItem> academyItems(const AcademyRecords::AcademyOverview& overview)
{
    QList<AcademyItem> items;
    for (const AcademyRecords::TrainingCard& card : overview.trainings) {
        // Items whose link opens nothing are left out here, before positions are given out, so the
        // positions that academy() assigns count only the items kept.
        if (card.link.opens()) {
            items.append({card.title, joined({card.dates, card.statusLabel}), {card.dates}, card.link});
        }
    }
    for (const AcademyRecords::TaskCard& card : overview.tasks) {
        if (card.link.opens()) {
            items.append({card.title, joined({card.trainingTitle, card.statusLabel}), {card.trainingTitle}, card.link});
        }
    }
    for (const AcademyRecords::TeachingCard& card : overview.teaching) {
        if (card.link.opens()) {
            // A class session is titled by its training, so its topic goes into the subtitle and
            // the searched fields.
            items.append({card.trainingTitle, joined({card.topic, card.schedule}), {card.topic}, card.link});
        }
    }
    return items;
}

QList<SearchEntry> academy(const QList<AcademyItem>& items)
{
    QList<SearchEntry> entries;
    entries.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const AcademyItem& item = items.at(i);
        // Trainings, tasks and class sessions share one family and one run of positions; the
        // item's link tells where a hit leads.
        entries.append(SearchEntry::make(SearchFamily::training, i, item.title, item.subtitle, item.fields));
    }
    return entries;
}

} // namespace SearchEntries
