// The quick search's ranking: entries of every family, folded once, and the hits of a typed text,
// grouped by family and best first.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// In the order their groups show when they rank alike.
enum class SearchFamily
{
    action,
    request,
    notification,
    application,
    meeting,
    training,
};
inline constexpr int searchFamilyCount = 6;

// "Aksi", "Pengajuan", "Notifikasi", "Aplikasi", "Meeting", "Training & Kelas".
QString searchFamilyLabel(SearchFamily family);

// One thing the search can find. The position says which of its family's records it stands for.
struct SearchEntry
{
    SearchFamily family = SearchFamily::action;
    qsizetype position = 0;
    QString title;
    QString subtitle;
    // Folded: the title's words, the other searched fields' words, a ticket number's parts.
    QString primary;
    QString secondary;
    QStringList ticketParts;
    QString ticketCompact;

    // The title counts more than the other fields; a ticket number also matches without its dashes.
    static SearchEntry make(SearchFamily family, qsizetype position, const QString& title, const QString& subtitle,
                            const QStringList& fields, const QString& ticket = QString());
};

// What the user typed, folded once for every entry it is compared with.
class SearchQuery
{
public:
    explicit SearchQuery(const QString& typed);

    bool isEmpty() const { return m_words.isEmpty(); }
    // Every word must be found, in any order; whole words count most, then the starts of words, then
    // the insides of words, and each more in the title. None when the entry does not match.
    std::optional<int> score(const SearchEntry& entry) const;

private:
    QStringList m_words;
    QString m_compact;
    QString m_folded;
};

struct SearchHit
{
    const SearchEntry* entry = nullptr;
    int score = 0;
};

struct SearchGroup
{
    SearchFamily family = SearchFamily::action;
    QList<SearchHit> hits;
    // How many matched in all, also those past the group's limit.
    qsizetype matched = 0;
};

struct SearchResults
{
    // Best group first; a group with nothing found is left out.
    QList<SearchGroup> groups;
    qsizetype matched = 0;
    qsizetype shown() const;
};

class SearchIndex
{
public:
    // The entries of one family in place of those it had.
    void setEntries(SearchFamily family, QList<SearchEntry> entries);
    const QList<SearchEntry>& entries(SearchFamily family) const { return m_entries[int(family)]; }

    // The best few of each family, best first within it; an empty text finds nothing. The hits point
    // into the index, so they are used before the index changes.
    SearchResults rank(const QString& typed, qsizetype perFamily = 5) const;

private:
    std::array<QList<SearchEntry>, searchFamilyCount> m_entries;
};
