/*
 * Checks that UserReply::read gives a user only if the reply's "user" field is a JSON object, and
 * nothing if the field is absent, null or text. Each row holds a reply, whether a user is
 * expected, and the name it should have.
 */
#include "session/user_reply.h"

#include <QJsonObject>
#include <QTest>

// The user of a sign-in or session reply, read in one place for the splash, the sign-in and the shell.
class TestUserReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userIsReadOnlyFromAnObject_data();
    void userIsReadOnlyFromAnObject();
};

void TestUserReply::userIsReadOnlyFromAnObject_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    const QJsonObject user{{QStringLiteral("id"), 7}, {QStringLiteral("name"), QStringLiteral("Siti Rahma")}};
    QTest::newRow("a user object") << QJsonObject{{QStringLiteral("user"), user}} << true << u"Siti Rahma"_qs;
    QTest::newRow("no user") << QJsonObject{{QStringLiteral("token"), QStringLiteral("t")}} << false << QString();
    QTest::newRow("user is null") << QJsonObject{{QStringLiteral("user"), QJsonValue()}} << false << QString();
    QTest::newRow("user is a text") << QJsonObject{{QStringLiteral("user"), QStringLiteral("Siti")}} << false
                                    << QString();
    // An empty object still counts as a user. The expected name is taken from AppUser::fromApi, so
    // this row holds whatever name that gives for missing data.
    QTest::newRow("an empty user object")
        << QJsonObject{{QStringLiteral("user"), QJsonObject()}} << true << AppUser::fromApi(QJsonObject()).name();
}

void TestUserReply::userIsReadOnlyFromAnObject()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, found);
    QFETCH(QString, name);
    const std::optional<AppUser> user = UserReply::read(reply);
    QCOMPARE(user.has_value(), found);
    // The name is read only if there is a user, since an empty optional must not be dereferenced.
    if (user) {
        QCOMPARE(user->name(), name);
    }
}

QTEST_GUILESS_MAIN(TestUserReply)
#include "tst_user_reply.moc"
