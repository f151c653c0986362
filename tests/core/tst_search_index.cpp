/*
 * Checks how search text is folded, how typed words rank entries, how hits are grouped and
 * limited, and how records turn into entries. The ranking rows run against one fixed catalogue,
 * and the results are flattened to strings so that a single list comparison covers which entries
 * are found, the order of groups and the order inside each group.
 */
#include "search/search_entries.h"
#include "search/search_index.h"
#include "search/search_text.h"

#include <QTest>

namespace {

// A small catalogue of every family, as the search is given it.
SearchIndex sampleIndex()
{
    // Ranking rows compare the complete list of hits, so an added entry that contains a searched
    // word such as "melati" or "kasbon" changes what those rows must expect.
    SearchIndex index;
    // Two requests share a title and differ in ticket, requester and status. Their tickets end in
    // 0007 and 0070, which sets up the rows about left-out zeros.
    index.setEntries(
        SearchFamily::request,
        {SearchEntry::make(SearchFamily::request, 0, QStringLiteral("Kasbon Produk"), QString(),
                           {QStringLiteral("Budi Santoso"), QStringLiteral("Menunggu")},
                           QStringLiteral("KSB-202701-0007")),
         SearchEntry::make(SearchFamily::request, 1, QStringLiteral("Pinjaman PIT"), QString(),
                           {QStringLiteral("Siti Rahayu"), QStringLiteral("Disetujui")},
                           QStringLiteral("PIT-202701-0012")),
         SearchEntry::make(SearchFamily::request, 2, QStringLiteral("Kasbon Produk"), QString(),
                           {QStringLiteral("Andi"), QStringLiteral("Ditolak")}, QStringLiteral("KSB-202612-0070"))});
    // The same stem appears in three strengths: a whole word in a title, a whole word in the
    // details, and the start of a longer title word. Their order here differs from the order
    // "koordina" ranks them in, so a ranking that kept the given order would be noticed.
    index.setEntries(SearchFamily::notification,
                     {SearchEntry::make(SearchFamily::notification, 0, QStringLiteral("Rapat Koordinasi Café"),
                                        QString(), {QStringLiteral("Rapat pukul 15:00 di ruang Melati.")}),
                      SearchEntry::make(SearchFamily::notification, 1, QStringLiteral("Pengumuman"), QString(),
                                        {QStringLiteral("Koordinasi bulanan dipindah.")}),
                      SearchEntry::make(SearchFamily::notification, 2, QStringLiteral("Koordinator baru"), QString(),
                                        {QStringLiteral("Selamat datang.")})});
    index.setEntries(SearchFamily::application,
                     {SearchEntry::make(SearchFamily::application, 0, QStringLiteral("E-Docs"), QString(),
                                        {QStringLiteral("Dokumen elektronik"), QStringLiteral("Administrasi")}),
                      SearchEntry::make(SearchFamily::application, 1, QStringLiteral("Absensi Online"), QString(),
                                        {QStringLiteral("Kehadiran harian")})});
    index.setEntries(SearchFamily::meeting,
                     {SearchEntry::make(SearchFamily::meeting, 0, QStringLiteral("Evaluasi Bulanan Cabang"), QString(),
                                        {QStringLiteral("Ruang Melati"), QStringLiteral("05 Jan 2027")})});
    index.setEntries(SearchFamily::training,
                     {SearchEntry::make(SearchFamily::training, 0, QStringLiteral("Service Excellence"), QString(),
                                        {QStringLiteral("Menangani keluhan nasabah")})});
    return index;
}

// Groups are walked first and their hits second, which keeps the ranked order. Requests also get
// their position, as in "Pengajuan/Kasbon Produk#2", because two of them would otherwise read the
// same.
QStringList titlesOf(const SearchResults& results)
{
    QStringList titles;
    for (const SearchGroup& group : results.groups) {
        for (const SearchHit& hit : group.hits) {
            titles.append(searchFamilyLabel(group.family) + QLatin1Char('/') + hit.entry->title +
                          (hit.entry->family == SearchFamily::request
                               ? QLatin1Char('#') + QString::number(hit.entry->position)
                               : QString()));
        }
    }
    return titles;
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fold_data();
    void fold();
    void ranking_data();
    void ranking();
    void groupsKeepTheirLimitAndCount();
    void entriesOfRecords();
};

void TestSearchIndex::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<QString>("compact");
    // Folding trims the ends and reduces each run of spaces to one; the compact form has no spaces
    // at all.
    QTest::newRow("case and spaces") << QStringLiteral("  Rapat   KOORDINASI ") << QStringLiteral("rapat koordinasi")
                                     << QStringLiteral("rapatkoordinasi");
    QTest::newRow("accents") << QStringLiteral("Café Señor Ümit") << QStringLiteral("cafe senor umit")
                             << QStringLiteral("cafesenorumit");
    // A dash separates words in the folded form and vanishes in the compact one.
    QTest::newRow("punctuation splits") << QStringLiteral("KSB-202701-0007") << QStringLiteral("ksb 202701 0007")
                                        << QStringLiteral("ksb2027010007");
    // Text made only of punctuation and spaces folds to nothing. QString's comparison treats null
    // and empty as equal, so either result passes.
    QTest::newRow("nothing left") << QStringLiteral(" -- ") << QString() << QString();
}

void TestSearchIndex::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QFETCH(QString, compact);
    // Both forms are made from the original text, so compact has to fold case and accents by
    // itself.
    QCOMPARE(SearchText::fold(text), folded);
    QCOMPARE(SearchText::compact(text), compact);
}

void TestSearchIndex::ranking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // The typed text skips the middle part of the ticket, so matching a continuous run of
    // characters would not be enough. The ticket ending in 0070 must stay out.
    QTest::newRow("ticket without dashes") << QStringLiteral("ksb0007") << QStringList{"Pengajuan/Kasbon Produk#0"};
    QTest::newRow("ticket as written") << QStringLiteral("KSB-202701-0007") << QStringList{"Pengajuan/Kasbon Produk#0"};
    QTest::newRow("ticket number alone") << QStringLiteral("0012") << QStringList{"Pengajuan/Pinjaman PIT#1"};
    // The number 0012 is also found as 12, with its leading zeros left out.
    QTest::newRow("ticket without its zeros") << QStringLiteral("pit12") << QStringList{"Pengajuan/Pinjaman PIT#1"};
    // "007" is 0007 with a zero left out, and also how 0070 begins.
    QTest::newRow("ticket with some of its zeros")
        << QStringLiteral("ksb007") << QStringList{"Pengajuan/Kasbon Produk#0", "Pengajuan/Kasbon Produk#2"};
    QTest::newRow("ticket with one zero") << QStringLiteral("pit012") << QStringList{"Pengajuan/Pinjaman PIT#1"};
    // The other ticket with this prefix continues with 2026, so only one request is left.
    QTest::newRow("ticket begun") << QStringLiteral("ksb2027") << QStringList{"Pengajuan/Kasbon Produk#0"};
    // Typed words may come in any order. Both requests match equally well and keep the order they
    // were given in.
    QTest::newRow("word order") << QStringLiteral("produk kasbon")
                                << QStringList{"Pengajuan/Kasbon Produk#0", "Pengajuan/Kasbon Produk#2"};
    // The two words come from separate detail strings of one entry, so the words are matched
    // against the entry as a whole.
    QTest::newRow("requester and status") << QStringLiteral("ditolak andi") << QStringList{"Pengajuan/Kasbon Produk#2"};
    QTest::newRow("case and accents") << QStringLiteral("CAFE") << QStringList{"Notifikasi/Rapat Koordinasi Café"};
    // A word in the title beats the same word in the details. "Koordinator baru" is absent, since
    // it shares only the first eight letters, "koordina", with the typed word.
    QTest::newRow("whole word before prefix before inside")
        << QStringLiteral("koordinasi") << QStringList{"Notifikasi/Rapat Koordinasi Café", "Notifikasi/Pengumuman"};
    // Here all three match by prefix. The title that begins with the typed text leads, then the
    // title that has it in a later word, then the entry that has it only in its details.
    QTest::newRow("prefix in the title first")
        << QStringLiteral("koordina")
        << QStringList{"Notifikasi/Koordinator baru", "Notifikasi/Rapat Koordinasi Café", "Notifikasi/Pengumuman"};
    QTest::newRow("inside a word") << QStringLiteral("docs") << QStringList{"Aplikasi/E-Docs"};
    QTest::newRow("description") << QStringLiteral("kehadiran") << QStringList{"Aplikasi/Absensi Online"};
    // Both families hold the word in their details only, so neither group is better and the
    // notification group comes before the meeting group.
    QTest::newRow("groups alike in the families' order")
        << QStringLiteral("melati")
        << QStringList{"Notifikasi/Rapat Koordinasi Café", "Meeting/Evaluasi Bulanan Cabang"};
    // A notification also mentions Melati but lacks the other word, so its group drops out.
    QTest::newRow("the best group first")
        << QStringLiteral("evaluasi melati") << QStringList{"Meeting/Evaluasi Bulanan Cabang"};
    // The meeting has the word in its title and the notification only in its details, which
    // reverses the family order seen for "melati".
    QTest::newRow("a title hit puts its group first")
        << QStringLiteral("bulanan") << QStringList{"Meeting/Evaluasi Bulanan Cabang", "Notifikasi/Pengumuman"};
    QTest::newRow("topic") << QStringLiteral("keluhan") << QStringList{"Training & Kelas/Service Excellence"};
    // Each word occurs in the catalogue, but no single entry holds both, so nothing is returned.
    QTest::newRow("every word must be found") << QStringLiteral("kasbon melati") << QStringList{};
    // Blank input leaves no words to look for and finds nothing, not everything.
    QTest::newRow("nothing typed") << QStringLiteral("  ") << QStringList{};
}

void TestSearchIndex::ranking()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    const SearchIndex index = sampleIndex();
    // Hits reach their entries through pointers; the index is a named local and stays alive while
    // they are read.
    QCOMPARE(titlesOf(index.rank(typed)), found);
}

void TestSearchIndex::groupsKeepTheirLimitAndCount()
{
    SearchIndex index;
    QList<SearchEntry> entries;
    // Every title holds the word "Info" in the same place, so no entry can outrank another.
    for (int i = 0; i < 12; ++i) {
        entries.append(
            SearchEntry::make(SearchFamily::notification, i, QStringLiteral("Info %1").arg(i), QString(), {}));
    }
    index.setEntries(SearchFamily::notification, entries);
    // The limit of 5 caps the hits that are kept, not the count: 12 entries match, both in the
    // group and in total, and 5 are shown.
    const SearchResults results = index.rank(QStringLiteral("info"), 5);
    QCOMPARE(results.groups.size(), 1);
    QCOMPARE(results.matched, 12);
    QCOMPARE(results.groups.first().matched, 12);
    QCOMPARE(results.shown(), 5);
    // Alike in score, they keep the family's order.
    QCOMPARE(results.groups.first().hits.first().entry->position, 0);
    QCOMPARE(results.groups.first().hits.last().entry->position, 4);
}

void TestSearchIndex::entriesOfRecords()
{
    RequestRecords::RequestCard waiting;
    waiting.id = 7;
    waiting.title = QStringLiteral("Kasbon Produk");
    waiting.ticket = QStringLiteral("KSB-202701-0007");
    waiting.status = QStringLiteral("Menunggu");
    waiting.requester = QStringLiteral("Budi");
    // The copy is identical except for its missing id.
    RequestRecords::RequestCard unopenable = waiting;
    unopenable.id.reset();
    RequestRecords::Activity activity;
    activity.waiting = {waiting};
    // Three cards go in and one comes out: the card listed under both waiting and own counts once,
    // and the one without an id adds nothing.
    activity.own = {waiting, unopenable};
    const QList<RequestRecords::RequestCard> cards = SearchEntries::requestCards(activity);
    QCOMPARE(cards.size(), 1);
    const QList<SearchEntry> requests = SearchEntries::requests(cards);
    // This fixes the order of the parts: ticket, status, requester.
    QCOMPARE(requests.first().subtitle, QStringLiteral("KSB-202701-0007 \u2022 Menunggu \u2022 Budi"));

    MeetingRecords::Meeting meeting;
    meeting.title = QStringLiteral("Rapat");
    meeting.date = QStringLiteral("05 Jan 2027");
    meeting.time = QStringLiteral("08:00 - 09:00");
    meeting.room = QStringLiteral("Melati");
    // The schedule part is taken from the record itself, so only the joining with the room is
    // checked here, not how date and time are worded.
    QCOMPARE(SearchEntries::meetings({meeting}).first().subtitle,
             meeting.scheduleLine() + QStringLiteral(" \u2022 Melati"));

    AcademyRecords::AcademyOverview overview;
    AcademyRecords::TrainingCard training;
    training.title = QStringLiteral("Service Excellence");
    training.link = {AcademyRecords::AcademyLink::Screen::trainingDetail, 3, false};
    // This card is given no link, unlike the other two.
    AcademyRecords::TrainingCard closed;
    closed.title = QStringLiteral("Tanpa Tautan");
    AcademyRecords::TeachingCard teaching;
    teaching.trainingTitle = QStringLiteral("Kelas Kredit");
    teaching.topic = QStringLiteral("Analisa Risiko");
    teaching.link = {AcademyRecords::AcademyLink::Screen::trainerSession, 9, true};
    overview.trainings = {training, closed};
    overview.teaching = {teaching};
    const QList<SearchEntries::AcademyItem> items = SearchEntries::academyItems(overview);
    // Three cards give two items, because the one without a link is left out. Trainings come
    // before teaching, so the last item carries the teaching card's id, 9.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.last().link.id, 9);
    SearchIndex index;
    index.setEntries(SearchFamily::training, SearchEntries::academy(items));
    // The typed word is in the topic only, while the hit is titled with the training's name. This
    // shows that the topic is searchable without being the title.
    QCOMPARE(titlesOf(index.rank(QStringLiteral("risiko"))), QStringList{"Training & Kelas/Kelas Kredit"});
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
