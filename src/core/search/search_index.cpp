/*
 * Scores entries against a typed text and collects the best hits of each family. SearchEntry::make
 * and the SearchQuery constructor fold both sides with the same SearchText functions, so the
 * matching itself is plain string comparison. For each rank call one query is built and its score
 * method run over the stored entries; a score comes from ticket matching, from word matching or
 * from both. The hits hold pointers into the stored lists, not copies.
 */
#include "search/search_index.h"

#include "search/search_text.h"

#include <algorithm>

namespace {

// The values are weights as well as an order. score doubles them for the title, giving 2, 6 and 10
// against 1, 3 and 5 elsewhere, so a word's start in the title (6) outranks a whole word in
// another field (5).
enum Fit
{
    none = 0,
    inside = 1,
    start = 3,
    whole = 5,
};

// The best fit of the folded word anywhere in the folded text.
Fit fitIn(const QString& text, const QString& word)
{
    Fit best = none;
    // Later occurrences are tried too, since a better one may follow: "rap" is inside "terapi" but
    // starts "rapat". The word must not be empty, which SearchText::words ensures.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool starts = at == 0 || text.at(at - 1) == QLatin1Char(' ');
        const qsizetype end = at + word.size();
        const bool ends = end == text.size() || text.at(end) == QLatin1Char(' ');
        const Fit fit = starts ? (ends ? whole : start) : inside;
        best = std::max(best, fit);
        if (best == whole) {
            break;
        }
    }
    return best;
}

// Whether the letters and digits typed are the ticket's parts in order, some left out, the last
// typed part perhaps only begun; a number part also matches without its leading zeros.
bool fitsTicket(const QStringList& parts, QStringView typed, qsizetype from = 0)
{
    if (typed.isEmpty()) {
        return true;
    }
    // Going on to the next part is what lets parts be left out. The recursion continues at i + 1,
    // so no part is used twice and the order holds.
    for (qsizetype i = from; i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        QStringView bare = part;
        while (bare.size() > 1 && bare.front() == QLatin1Char('0')) {
            bare = bare.mid(1);
        }
        // With the parts ksb, 202701 and 0007, "ksb7" uses up ksb, skips 202701 and matches the
        // bare 7.
        for (QStringView form : {part, bare}) {
            if (typed.startsWith(form) && fitsTicket(parts, typed.mid(form.size()), i + 1)) {
                return true;
            }
            // The typed text ends within this part, as "ksb2027" does within 202701.
            if (form.startsWith(typed)) {
                return true;
            }
        }
        // Fewer zeros typed before a number than it has: "ksb007" is KSB-202701-0007 too.
        if (bare != part && typed.startsWith(QLatin1Char('0'))) {
            QStringView typedBare = typed;
            while (typedBare.size() > 1 && typedBare.front() == QLatin1Char('0')) {
                typedBare = typedBare.mid(1);
            }
            if (typedBare.startsWith(bare) && fitsTicket(parts, typedBare.mid(bare.size()), i + 1)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

QString searchFamilyLabel(SearchFamily family)
{
    switch (family) {
    case SearchFamily::action:
        return QStringLiteral("Aksi");
    case SearchFamily::request:
        return QStringLiteral("Pengajuan");
    case SearchFamily::notification:
        return QStringLiteral("Notifikasi");
    case SearchFamily::application:
        return QStringLiteral("Aplikasi");
    case SearchFamily::meeting:
        return QStringLiteral("Meeting");
    case SearchFamily::training:
        // The last label is returned after the switch, so every path returns a value.
        break;
    }
    return QStringLiteral("Training & Kelas");
}

SearchEntry SearchEntry::make(SearchFamily family, qsizetype position, const QString& title, const QString& subtitle,
                              const QStringList& fields, const QString& ticket)
{
    SearchEntry entry;
    entry.family = family;
    entry.position = position;
    entry.title = title;
    entry.subtitle = subtitle;
    entry.primary = SearchText::fold(title);
    entry.secondary = SearchText::fold(fields.join(QLatin1Char(' ')));
    if (!ticket.isEmpty()) {
        entry.ticketParts = SearchText::words(ticket);
        entry.ticketCompact = entry.ticketParts.join(QString());
        // The ticket's words also join the searched fields, so "0007" can score as a whole word
        // and combine with words from other fields.
        entry.secondary += QLatin1Char(' ') + SearchText::fold(ticket);
    }
    return entry;
}

SearchQuery::SearchQuery(const QString& typed)
    : m_words(SearchText::words(typed))
    , m_compact(SearchText::compact(typed))
    , m_folded(m_words.join(QLatin1Char(' ')))
{
    // A longer word first: it rules out more entries before the others are looked for.
    std::stable_sort(m_words.begin(), m_words.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

std::optional<int> SearchQuery::score(const SearchEntry& entry) const
{
    if (m_words.isEmpty()) {
        return std::nullopt;
    }
    int total = 0;
    // A single character would fit the start of a part in far too many tickets, so ticket matching
    // needs two. The full number scores 60, a partial one 40.
    if (!entry.ticketParts.isEmpty() && m_compact.size() >= 2 && fitsTicket(entry.ticketParts, m_compact)) {
        total += 40 + (entry.ticketCompact == m_compact ? 20 : 0);
    }
    int words = 0;
    for (const QString& word : m_words) {
        const Fit inTitle = fitIn(entry.primary, word);
        // A whole word in the title already gives 10, more than the other fields can, so they are
        // not searched.
        const Fit elsewhere = inTitle == whole ? none : fitIn(entry.secondary, word);
        if (inTitle == none && elsewhere == none) {
            // Marks a word found nowhere. The entry then survives only on its ticket score: "ksb7"
            // is one word that no field need contain, yet it fits the ticket and returns 40.
            words = -1;
            break;
        }
        words += std::max(2 * int(inTitle), int(elsewhere));
    }
    if (words < 0) {
        if (total == 0) {
            return std::nullopt;
        }
        return total;
    }
    total += words;
    // The title begins as typed: what the user is most likely spelling out.
    if (entry.primary.startsWith(m_folded)) {
        total += 4;
    }
    return total;
}

qsizetype SearchResults::shown() const
{
    qsizetype count = 0;
    for (const SearchGroup& group : groups) {
        count += group.hits.size();
    }
    return count;
}

void SearchIndex::setEntries(SearchFamily family, QList<SearchEntry> entries)
{
    m_entries[int(family)] = std::move(entries);
}

SearchResults SearchIndex::rank(const QString& typed, qsizetype perFamily) const
{
    SearchResults results;
    const SearchQuery query(typed);
    // The limit must be at least 1: with 0 the check below would read the last hit of an empty
    // list.
    if (query.isEmpty() || perFamily < 1) {
        return results;
    }
    // Best first; alike, in the family's own order, which the entries come in.
    const auto better = [](const SearchHit& a, const SearchHit& b) { return a.score > b.score; };
    for (int family = 0; family < searchFamilyCount; ++family) {
        SearchGroup group;
        group.family = SearchFamily(family);
        // Only the best few are kept while counting them all: a short text matches thousands.
        for (const SearchEntry& entry : m_entries[family]) {
            const std::optional<int> score = query.score(entry);
            if (!score) {
                continue;
            }
            ++group.matched;
            const SearchHit hit{&entry, *score};
            // An entry that merely equals the last kept hit is dropped, since the earlier one
            // takes precedence.
            if (group.hits.size() == perFamily && !better(hit, group.hits.last())) {
                continue;
            }
            // upper_bound inserts behind hits of equal score, which keeps equal hits in entry
            // order.
            group.hits.insert(std::upper_bound(group.hits.begin(), group.hits.end(), hit, better), hit);
            if (group.hits.size() > perFamily) {
                group.hits.removeLast();
            }
        }
        if (group.hits.isEmpty()) {
            continue;
        }
        results.matched += group.matched;
        results.groups.append(group);
    }
    // Each group kept has at least one hit, so first() is valid; the stable sort leaves equal
    // groups in family order.
    std::stable_sort(results.groups.begin(), results.groups.end(), [](const SearchGroup& a, const SearchGroup& b) {
        return a.hits.first().score > b.hits.first().score;
    });
    return results;
}
