/*
 * Checks how AppUser reads a user from loosely typed JSON, and its helpers for role labels, whole
 * numbers and access comparison. Each function ending in _data fills a table, and QtTest then runs
 * the slot of the same name without that ending once per row. The two halves meet only through
 * column names, so a renamed or retyped column must change in both. User rows hold JSON text that
 * passes through the local parse helper before AppUser::fromApi sees it.
 */
#include "app_user.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Returns an empty object when the text is malformed or its top level is not an object, so a
// typing slip in a row behaves exactly like "{}" and shows up only as unexpected default values.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// QtTest finds the tests through the meta-object, so each one must be a private slot. Because
// Q_OBJECT stands in a .cpp file, the generated .moc has to be included after the class.
class TestAppUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromApi_data();
    void fromApi();
    void staffProfileConnected_data();
    void staffProfileConnected();
    void sameAccessContext_data();
    void sameAccessContext();
    void formatRole_data();
    void formatRole();
    void toInt_data();
    void toInt();
};

// Each row streams its values in the order the columns are added, and states all the fields,
// including those the JSON leaves out. The recurring "User", "-", "" and "Sarvento" are therefore
// the expected defaults, and changing one default in AppUser touches many rows.
void TestAppUser::fromApi_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("nik");
    QTest::addColumn<QString>("roleLabel");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<bool>("leader");

    // An invalid QVariant stands for "no id". That keeps an absent id apart from a real id of 0,
    // which a plain integer column could not do.
    const QVariant noId;
    QTest::newRow("empty object") << QByteArray("{}") << noId << "User"
                                  << "-"
                                  << ""
                                  << "User"
                                  << "Sarvento" << QStringList() << false;
    // Traced through: " Admin " becomes "admin", the second "admin" is a duplicate, "" and null
    // are dropped, "HRD" becomes "hrd" and the number 5 becomes "5". The label comes from the
    // first role that remains.
    QTest::newRow("roles normalised, deduplicated, in order")
        << QByteArray(R"({"id": 7, "roles": [" Admin ", "admin", "", "HRD", 5, null]})") << QVariant(7LL) << "User"
        << "-"
        << ""
        << "Admin"
        << "Sarvento" << QStringList{"admin", "hrd", "5"} << true;
    QTest::newRow("label from the only role") << QByteArray(R"({"roles": ["area_manager"]})") << noId << "User"
                                              << "-"
                                              << ""
                                              << "Area Manager"
                                              << "Sarvento" << QStringList{"area_manager"} << true;
    // The code must be put in lower case before it is formatted, since formatRole leaves the
    // letters after the first of each piece alone. The primary role is not added to the roles
    // list, which still holds just "staff".
    QTest::newRow("label from primary_role, not first role")
        << QByteArray(R"({"primary_role": " HEAD__COACH ", "roles": ["staff"]})") << noId << "User"
        << "-"
        << ""
        << "Head Coach"
        << "Sarvento" << QStringList{"staff"} << false;
    QTest::newRow("label given, trimmed")
        << QByteArray(R"({"primary_role_label": "  Kasir  ", "roles": ["staff"]})") << noId << "User"
        << "-"
        << ""
        << "Kasir"
        << "Sarvento" << QStringList{"staff"} << false;
    QTest::newRow("blank label falls back to role")
        << QByteArray(R"({"primary_role_label": "   ", "roles": ["hrd"]})") << noId << "User"
        << "-"
        << ""
        << "Hrd"
        << "Sarvento" << QStringList{"hrd"} << true;
    // The name keeps its outer blanks, unlike the label in the earlier row, while the numeric nik
    // turns into text. The office serves as branch here because neither branch nor location is
    // given.
    QTest::newRow("id as digits, texts untrimmed, numbers written out")
        << QByteArray(R"({"id": "42", "name": " Budi ", "email": "b@x.id", "nik": 12345, "office": "Medan"})")
        << QVariant(42LL) << " Budi "
        << "b@x.id"
        << "12345"
        << "User"
        << "Medan" << QStringList() << false;
    QTest::newRow("id with letters") << QByteArray(R"({"id": "12a"})") << noId << "User"
                                     << "-"
                                     << ""
                                     << "User"
                                     << "Sarvento" << QStringList() << false;
    // A fraction gives no id at all; 1.5 is not cut to 1 or rounded to 2.
    QTest::newRow("fractional id") << QByteArray(R"({"id": 1.5})") << noId << "User"
                                   << "-"
                                   << ""
                                   << "User"
                                   << "Sarvento" << QStringList() << false;
    QTest::newRow("branch before location before office")
        << QByteArray(R"({"branch": "Jakarta", "location": "Bandung", "office": "Medan"})") << noId << "User"
        << "-"
        << ""
        << "User"
        << "Jakarta" << QStringList() << false;
    // A key that is present with null counts as absent, so the search moves on to location.
    QTest::newRow("null branch skipped") << QByteArray(R"({"branch": null, "location": "Bandung"})") << noId << "User"
                                         << "-"
                                         << ""
                                         << "User"
                                         << "Bandung" << QStringList() << false;
    QTest::newRow("leader by capability")
        << QByteArray(R"({"capabilities": {"leader_by_role": true}})") << noId << "User"
        << "-"
        << ""
        << "User"
        << "Sarvento" << QStringList() << true;
    // Only the JSON boolean true makes a leader here; the text "true" is not converted.
    QTest::newRow("capability as text does not count")
        << QByteArray(R"({"capabilities": {"leader_by_role": "true"}})") << noId << "User"
        << "-"
        << ""
        << "User"
        << "Sarvento" << QStringList() << false;
    // A bare text is not wrapped into a one-element list, and an array where an object is expected
    // reads as having no capabilities. Neither may make the user a leader.
    QTest::newRow("roles not a list") << QByteArray(R"({"roles": "admin", "capabilities": []})") << noId << "User"
                                      << "-"
                                      << ""
                                      << "User"
                                      << "Sarvento" << QStringList() << false;
    QTest::newRow("null name and email") << QByteArray(R"({"name": null, "email": null})") << noId << "User"
                                         << "-"
                                         << ""
                                         << "User"
                                         << "Sarvento" << QStringList() << false;
}

void TestAppUser::fromApi()
{
    QFETCH(QByteArray, json);
    const AppUser user = AppUser::fromApi(parse(json.constData()));
    QFETCH(QVariant, id);
    // Presence is compared first. QCOMPARE leaves the function on a mismatch, so the dereference
    // below is reached only when the optional holds a value.
    QCOMPARE(user.id().has_value(), id.isValid());
    if (id.isValid()) {
        QCOMPARE(*user.id(), id.toLongLong());
    }
    QTEST(user.name(), "name");
    QTEST(user.email(), "email");
    QTEST(user.nik(), "nik");
    QTEST(user.roleLabel(), "roleLabel");
    QTEST(user.branch(), "branch");
    QTEST(user.roles(), "roles");
    QFETCH(bool, leader);
    // The table only says leader or not, so the rows do not pin down which other user type is
    // returned.
    QCOMPARE(user.userType() == UserType::leader, leader);
}

// The value has three states, and "not said" must stay apart from "no". Folding the optional into
// 1, 0 or -1 lets one int column carry them. The text "false" gives -1, not 0, because it is not a
// boolean.
void TestAppUser::staffProfileConnected_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("connected"); // -1 unknown
    QTest::newRow("linked") << QByteArray(R"({"staff_profile_connected": true})") << 1;
    QTest::newRow("not linked") << QByteArray(R"({"staff_profile_connected": false})") << 0;
    QTest::newRow("not said") << QByteArray("{}") << -1;
    QTest::newRow("not a boolean") << QByteArray(R"({"staff_profile_connected": "false"})") << -1;
}

void TestAppUser::staffProfileConnected()
{
    QFETCH(QByteArray, json);
    QFETCH(int, connected);
    const std::optional<bool> read = AppUser::fromApi(parse(json.constData())).staffProfileConnected();
    QCOMPARE(read ? int(*read) : -1, connected);
}

// Rows are mostly variations on one base user, changing what should or should not count. Id, roles
// with their order, branch, label and leader status count; name, phone, email and nik do not.
void TestAppUser::sameAccessContext_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("same");

    const QByteArray base = R"({"id": 1, "name": "A", "phone": "1", "roles": ["staff", "coach"], "branch": "X"})";
    QTest::newRow("identical") << base << base << true;
    QTest::newRow("name, phone, email, nik differ")
        << base
        << QByteArray(
               R"({"id": 1, "name": "B", "phone": "2", "email": "e", "nik": "9", "roles": ["staff", "coach"], "branch": "X"})")
        << true;
    // The text "1" and the number 1 are both read as id 1 before the comparison, so a server that
    // switches between the two forms does not appear to change the user.
    QTest::newRow("id as text equals id as number")
        << base << QByteArray(R"({"id": "1", "name": "A", "roles": ["staff", "coach"], "branch": "X"})") << true;
    QTest::newRow("roles in another order")
        << base << QByteArray(R"({"id": 1, "roles": ["coach", "staff"], "branch": "X"})") << false;
    QTest::newRow("other id") << base << QByteArray(R"({"id": 2, "roles": ["staff", "coach"], "branch": "X"})")
                              << false;
    // Two absent ids count as equal, and the differing name is ignored.
    QTest::newRow("both without id") << QByteArray("{}") << QByteArray(R"({"name": "Z"})") << true;
    QTest::newRow("other branch") << base << QByteArray(R"({"id": 1, "roles": ["staff", "coach"], "branch": "Y"})")
                                  << false;
    QTest::newRow("other label")
        << base << QByteArray(R"({"id": 1, "roles": ["staff", "coach"], "branch": "X", "primary_role_label": "Boss"})")
        << false;
    QTest::newRow("leader_by_role flips")
        << base
        << QByteArray(
               R"({"id": 1, "roles": ["staff", "coach"], "branch": "X", "capabilities": {"leader_by_role": true}})")
        << false;
}

void TestAppUser::sameAccessContext()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const AppUser a = AppUser::fromApi(parse(first.constData()));
    const AppUser b = AppUser::fromApi(parse(second.constData()));
    // Asked in both directions, because the answer must not depend on which user is the receiver.
    QTEST(a.hasSameAccessContext(b), "same");
    QTEST(b.hasSameAccessContext(a), "same");
}

// Underscores and blanks separate pieces, empty pieces vanish, and only the first letter of each
// piece is raised. So "area__manager" gives a single blank between the words, and "__ _" leaves
// nothing.
void TestAppUser::formatRole_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("two words") << "area_manager"
                               << "Area Manager";
    QTest::newRow("one word") << "hrd"
                              << "Hrd";
    QTest::newRow("doubled underscores") << "area__manager"
                                         << "Area Manager";
    QTest::newRow("rest of piece unchanged") << "it_SUPPORT"
                                             << "It SUPPORT";
    QTest::newRow("only separators") << "__ _"
                                     << "";
}

void TestAppUser::formatRole()
{
    QFETCH(QString, code);
    QTEST(AppUser::formatRole(code), "label");
}

// Each value sits in a one-element array because a QJsonDocument holds an array or an object, not
// a bare value. An invalid QVariant means that no integer is expected.
void TestAppUser::toInt_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("integer") << QByteArray("[5]") << QVariant(5LL);
    QTest::newRow("negative text") << QByteArray(R"(["-12"])") << QVariant(-12LL);
    QTest::newRow("text with spaces") << QByteArray(R"([" 12 "])") << QVariant(12LL);
    QTest::newRow("text with letters") << QByteArray(R"(["12a"])") << QVariant();
    QTest::newRow("fraction") << QByteArray("[2.5]") << QVariant();
    // Text must consist of a whole number, so "2.0" is refused although its value is whole.
    QTest::newRow("text fraction") << QByteArray(R"(["2.0"])") << QVariant();
    QTest::newRow("null") << QByteArray("[null]") << QVariant();
    QTest::newRow("boolean") << QByteArray("[true]") << QVariant();
    // This is 2^63 - 1, the top of the signed 64-bit range. The next row is one higher and must
    // give no value instead of wrapping round or being clamped.
    QTest::newRow("largest") << QByteArray(R"(["9223372036854775807"])") << QVariant(9223372036854775807LL);
    QTest::newRow("out of range") << QByteArray(R"(["9223372036854775808"])") << QVariant();
}

void TestAppUser::toInt()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, expected);
    // first() needs a non-empty array, so every row has to hold exactly the one element under
    // test.
    const auto value = AppUser::toInt(QJsonDocument::fromJson(json).array().first());
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) {
        QCOMPARE(*value, expected.toLongLong());
    }
}

QTEST_GUILESS_MAIN(TestAppUser)
#include "tst_app_user.moc"
