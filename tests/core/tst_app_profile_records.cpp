/*
 * Feeds small JSON texts to the functions behind the app list, app launching and the employee
 * profile, and compares what comes back with exact colours, orders and Indonesian texts. Most
 * checks are table driven: a method ending in _data fills rows of input and expected output, and
 * Qt Test runs the method of the same name once per row. QFETCH reads the input columns, and QTEST
 * compares a result with the expected column it names. The test class holds no state, so the
 * checks do not depend on the order they run in.
 */
#include "app_user.h"
#include "apps/app_records.h"
#include "palette.h"
#include "profile/profile_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace AppRecords;

// Lets Tone be used as a column type, since test rows keep their cells by metatype. The macro
// specialises a Qt template, so it has to stay outside the namespace below and ahead of the first
// addColumn<Tone>.
Q_DECLARE_METATYPE(Tone)

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object instead of
// an error. A typo in a literal therefore shows up as a failed comparison later on.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// An element that is not an object becomes an empty one, so the list keeps the length and order of
// the array.
QList<QJsonObject> objects(const char* text)
{
    QList<QJsonObject> list;
    for (const QJsonValue& value : QJsonDocument::fromJson(text).array()) {
        list.append(value.toObject());
    }
    return list;
}

// Keeps order and duplicates, so comparing the names also checks how many cards there are and
// where each one stands.
QStringList names(const QList<AppCard>& cards)
{
    QStringList names;
    for (const AppCard& card : cards) {
        names.append(card.name);
    }
    return names;
}

} // namespace

class TestAppProfileRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the checks through the private slots and pairs them by name, so a table and
    // its check must be renamed together.
    void localModules_data();
    void localModules();
    void hubAppsAfterModules();
    void cardLooks();
    void filterMatches_data();
    void filterMatches();
    void appLaunches_data();
    void appLaunches();
    void launchTargets_data();
    void launchTargets();
    void employeeRows_data();
    void employeeRows();
    void employeeConnection_data();
    void employeeConnection();
    void passwordChecks_data();
    void passwordChecks();
    void initialPasswordTexts();
};

void TestAppProfileRecords::localModules_data()
{
    QTest::addColumn<QByteArray>("overview");
    QTest::addColumn<QStringList>("modules");
    QTest::newRow("nothing") << QByteArray("{}") << QStringList{};
    QTest::newRow("evaluator only") << QByteArray(R"({"capabilities":{"evaluator":true}})") << QStringList{"Academy"};
    QTest::newRow("participant with meetings")
        << QByteArray(R"({"capabilities":{"participant":true},"meetings":[{}]})") << QStringList{"Academy", "Meeting"};
    // A capability counts only as a JSON true; the text "true" does not, and an empty meetings
    // array adds no card.
    QTest::newRow("capability as text is none")
        << QByteArray(R"({"capabilities":{"trainer":"true"},"meetings":[]})") << QStringList{};
    // Capabilities of the wrong type are read as none. One entry in meetings is enough for the
    // card, even if it is not an object.
    QTest::newRow("meetings only") << QByteArray(R"({"capabilities":[],"meetings":[1]})") << QStringList{"Meeting"};
}

void TestAppProfileRecords::localModules()
{
    QFETCH(QByteArray, overview);
    // The qualifier is needed because the test method of the same name hides the function inside
    // this class.
    QTEST(names(AppRecords::localModules(QJsonDocument::fromJson(overview).object())), "modules");
}

void TestAppProfileRecords::hubAppsAfterModules()
{
    const QList<AppCard> local = AppRecords::localModules(json(R"({"capabilities":{"trainer":true},"meetings":[1]})"));
    // Hub apps follow the local cards in their own order. ACADEMY and Meeting are dropped because
    // local cards already cover them, with letter case ignored, while the app without a slug
    // stays.
    const QList<AppCard> all = allItems(local, objects(R"([{"slug":"e-docs","name":"E-Docs"},
        {"slug":"ACADEMY","name":"Academy web"},{"slug":"Meeting","name":"Meeting web"},{"name":"Tanpa slug"}])"));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(names(all), (QStringList{"Academy", "Meeting", "E-Docs", "Tanpa slug"}));
    QVERIFY(all[0].isLocal());
    QCOMPARE(all[0].localModule, QStringLiteral("academy"));
    QCOMPARE(all[1].color, 0xFF7C3AEDu);
    QVERIFY(!all[2].isLocal());
    QCOMPARE(all[2].launch, (AppLaunch{QStringLiteral("e-docs"), QStringLiteral("E-Docs")}));
}

void TestAppProfileRecords::cardLooks()
{
    // Card a has every field, b gives its category as plain text instead of an object with a
    // label, and c has an empty icon and colour to force the defaults.
    const QList<AppCard> cards = allItems({}, objects(R"([
        {"slug":"a","name":"A","icon":"bar_chart","color":"#16A34A","category":{"label":"Laporan"},"description":"x"},
        {"slug":"b","category":"Laporan"},
        {"slug":"c","icon":"","color":""}])"));
    QCOMPARE(cards[0].icon, Icon::barChart);
    // Colours are held as alpha, red, green, blue, so the six digits of #16A34A gain FF in front
    // and become opaque.
    QCOMPARE(cards[0].color, 0xFF16A34Au);
    QCOMPARE(cards[0].category, QStringLiteral("Laporan"));
    QCOMPARE(cards[1].name, QStringLiteral("-"));
    // Only the label inside a category object is read, so plain text leaves the category empty.
    QCOMPARE(cards[1].category, QString());
    QCOMPARE(cards[1].description, QString());
    QCOMPARE(cards[2].icon, Icon::appsGrid);
    QCOMPARE(cards[2].color, Palette::light.blue);
}

void TestAppProfileRecords::filterMatches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("matches");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("name, any case") << "slip" << true;
    QTest::newRow("description") << "POTONGAN" << true;
    QTest::newRow("category") << "keuangan" << true;
    // Matches only if the filter is trimmed first: neither the name nor the description has two
    // blanks before "gaji".
    QTest::newRow("blanks around") << "  gaji " << true;
    QTest::newRow("nothing") << "academy" << false;
}

void TestAppProfileRecords::filterMatches()
{
    QFETCH(QString, filter);
    const AppCard card = allItems({}, objects(R"([{"slug":"payroll","name":"Slip Gaji",
        "description":"Slip gaji dan potongan bulanan.","category":{"label":"Keuangan"}}])"))
                             .first();
    QTEST(card.matches(filter), "matches");
}

void TestAppProfileRecords::appLaunches_data()
{
    QTest::addColumn<QByteArray>("app");
    // Holds slug, title and problem in that order; an empty problem means the app can be launched.
    QTest::addColumn<QStringList>("launch");

    QTest::newRow("slug and name") << QByteArray(R"({"slug":"e-docs","name":"E-Docs"})")
                                   << QStringList{"e-docs", "E-Docs", ""};
    // A numeric slug is turned into text, so 12 becomes "12", and a missing name falls back to a
    // fixed title.
    QTest::newRow("a number as slug, no name") << QByteArray(R"({"slug":12})") << QStringList{"12", "Application", ""};
    QTest::newRow("empty slug") << QByteArray(R"({"slug":"","name":"E"})")
                                << QStringList{"", "E", "Slug aplikasi tidak ditemukan."};
    // A null slug ends up the same as an empty one, and the title is still filled in beside the
    // problem.
    QTest::newRow("no slug") << QByteArray(R"({"slug":null,"name":"E"})")
                             << QStringList{"", "E", "Slug aplikasi tidak ditemukan."};
}

void TestAppProfileRecords::appLaunches()
{
    QFETCH(QByteArray, app);
    const AppLaunch launch = appLaunch(QJsonDocument::fromJson(app).object());
    QTEST((QStringList{launch.slug, launch.title, launchProblem(launch)}), "launch");
}

void TestAppProfileRecords::launchTargets_data()
{
    QTest::addColumn<QByteArray>("launch");
    // Holds address, page and problem in that order. The open type decides which field is read,
    // and a missing type is treated as an address.
    QTest::addColumn<QStringList>("target");

    QTest::newRow("address") << QByteArray(R"({"open_type":"url","url":"https://e/"})")
                             << QStringList{"https://e/", "", ""};
    QTest::newRow("no open type is an address")
        << QByteArray(R"({"url":"https://e/"})") << QStringList{"https://e/", "", ""};
    QTest::newRow("address missing") << QByteArray(R"({"open_type":"url"})")
                                     << QStringList{"", "", "URL launch tidak ditemukan."};
    QTest::newRow("posted page") << QByteArray(R"({"open_type":"auto_post","html":"<form></form>"})")
                                 << QStringList{"", "<form></form>", ""};
    // The address is present but not used as a substitute, because a posted page needs its html.
    QTest::newRow("posted page missing") << QByteArray(R"({"open_type":"auto_post","url":"https://x/"})")
                                         << QStringList{"", "", "HTML launch tidak ditemukan."};
}

void TestAppProfileRecords::launchTargets()
{
    QFETCH(QByteArray, launch);
    const AppLaunch app{QStringLiteral("e"), QStringLiteral("E-Docs")};
    const LaunchTarget target = launchTarget(app, QJsonDocument::fromJson(launch).object());
    QTEST((QStringList{target.url, target.html, target.problem}), "target");
    // The title comes from the app, not from the launch reply, and is kept even when there is a
    // problem.
    QCOMPARE(target.title, QStringLiteral("E-Docs"));
    // A posted page is recognised by its html, so the row where the html is missing must answer
    // false.
    QCOMPARE(target.isPostedPage(), !target.html.isEmpty());
}

void TestAppProfileRecords::employeeRows_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("values");

    const QByteArray sari = R"({"name":"Sari","email":"sari@x","nik":"3201","phone":"0812","branch":"Bandung",
        "roles":["staff"]})";
    QTest::newRow("the record wins") << QByteArray(R"({"name":"Sari W","email":"s@w","nik":"1","phone":"2",
        "position":"Kasir","branch":"Depok","roles":["staff","trainee"],"is_active":true})")
                                     << sari << QStringList{"Sari W",         "s@w",  "1", "2", "Kasir", "Depok",
                                                            "staff, trainee", "Aktif"};
    // Each field falls back on its own: the blank name and empty roles come from the user, while
    // the position, which neither side has, becomes a dash. The number 1 does not count as active.
    QTest::newRow("blanks fall back to the user")
        << QByteArray(R"({"name":"  ","roles":[],"is_active":1})") << sari
        << QStringList{"Sari", "sari@x", "3201", "0812", "-", "Bandung", "staff", "Tidak Aktif"};
    // Roles given as text are ignored, and blank user fields count as missing too. The branch is
    // the exception to the dash, as it has a default name of its own.
    QTest::newRow("no roles anywhere, blanks are dashes")
        << QByteArray(R"({"roles":"admin"})") << QByteArray(R"({"name":"Budi","roles":[],"nik":"","phone":" "})")
        << QStringList{"Budi", "-", "-", "-", "-", "Sarvento", "-", "Tidak Aktif"};
}

void TestAppProfileRecords::employeeRows()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, user);
    QStringList labels;
    QStringList values;
    for (const auto& [label, value] : ProfileRecords::employeeRows(QJsonDocument::fromJson(record).object(),
                                                                   AppUser::fromApi(json(user.constData())))) {
        labels.append(label);
        values.append(value);
    }
    // The labels are compared with one fixed list for every row, so missing data may change a
    // value but never remove or reorder a line.
    QCOMPARE(labels, (QStringList{"Nama", "Email", "NIK", "No. HP", "Posisi", "Cabang", "Role Sistem", "Status Akun"}));
    QTEST(values, "values");
}

void TestAppProfileRecords::employeeConnection_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<Tone>("tone");
    QTest::addColumn<QString>("notice");

    const QString linked = QStringLiteral("Data akun sudah terhubung dengan master karyawan Helpdesk.");
    const QString unlinked = QStringLiteral("Akun belum terhubung dengan master karyawan. Hubungi admin jika fitur PIT "
                                            "atau Kasbon Product tidak bisa digunakan.");
    QTest::newRow("linked") << QByteArray(R"({"staff_profile_connected":true})") << Tone::success << linked;
    // Only a JSON true links the account; a number gives the same warning as a missing field.
    QTest::newRow("1 is not true") << QByteArray(R"({"staff_profile_connected":1})") << Tone::warning << unlinked;
    QTest::newRow("missing") << QByteArray("{}") << Tone::warning << unlinked;
}

void TestAppProfileRecords::employeeConnection()
{
    QFETCH(QByteArray, record);
    const ProfileRecords::EmployeeData data =
        ProfileRecords::employeeData(QJsonDocument::fromJson(record).object(), AppUser::fromApi({}));
    QTEST(data.connectionTone, "tone");
    QTEST(data.connectionNotice, "notice");
    QCOMPARE(data.rows.size(), 8);
}

void TestAppProfileRecords::passwordChecks_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("fine") << QStringList{"lama", "rahasia8", "rahasia8"} << QStringList{"", "", ""};
    // The confirmation has no problem here because it is only compared with the new password, and
    // two empty texts are equal.
    QTest::newRow("all empty") << QStringList{"", "", ""} << QStringList{"Wajib diisi.", "Minimal 8 karakter.", ""};
    QTest::newRow("seven characters") << QStringList{"x", "1234567", "1234567"}
                                      << QStringList{"", "Minimal 8 karakter.", ""};
    QTest::newRow("confirmation one off")
        << QStringList{"x", "rahasia8", "rahasia9"} << QStringList{"", "", "Konfirmasi password tidak sama."};
    // Passwords are not trimmed: one blank fills the current password, and eight blanks reach the
    // minimum length.
    QTest::newRow("blanks count") << QStringList{" ", "        ", "        "} << QStringList{"", "", ""};
}

void TestAppProfileRecords::passwordChecks()
{
    QFETCH(QStringList, typed);
    // Every row must list three texts, in the order current password, new password, confirmation,
    // as they are read by index.
    const ProfileRecords::PasswordProblems problems = ProfileRecords::passwordProblems(typed[0], typed[1], typed[2]);
    QTEST((QStringList{problems.current, problems.password, problems.confirmation}), "problems");
}

void TestAppProfileRecords::initialPasswordTexts()
{
    // The leading blank is skipped and the letter made upper case; an empty name gives U.
    QCOMPARE(ProfileRecords::heroInitial(QStringLiteral(" sari")), QStringLiteral("S"));
    QCOMPARE(ProfileRecords::heroInitial(QString()), QStringLiteral("U"));
    QVERIFY(ProfileRecords::initialPasswordNotice(QStringLiteral("12345678"))
                .contains(QStringLiteral("awal 12345678 disarankan")));
    // Without a password the sentence must close up, leaving a single blank between "awal" and
    // "disarankan".
    QCOMPARE(ProfileRecords::initialPasswordNotice(QString()),
             QStringLiteral("Staff baru yang masih menggunakan password awal disarankan segera mengganti password "
                            "melalui menu Keamanan Akun."));
    QVERIFY(ProfileRecords::signInHelp(QStringLiteral("12345678")).endsWith(QStringLiteral("adalah 12345678.")));
    // The help text drops the mention of an initial password altogether when there is none to
    // show.
    QVERIFY(!ProfileRecords::signInHelp(QString()).contains(QStringLiteral("Password awal")));
}

// Runs without a GUI application, so the functions checked here must not need one. The generated
// moc code is included below because the Q_OBJECT class is defined in this source file rather than
// a header.
QTEST_GUILESS_MAIN(TestAppProfileRecords)
#include "tst_app_profile_records.moc"
