// The signed-in user, read once from the hub's "user" object.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Holds the signed-in user as values that cannot be changed one by one: fromApi fills them from
// the hub's object and the accessors hand them out. The static helpers are the steps fromApi goes
// through, public so that other code can apply the same role rules. userType() is settled during
// that reading, while leaderByRole() looks into the stored capabilities at each call.
enum class UserType
{
    staff,
    leader,
};

class AppUser
{
public:
    static AppUser fromApi(const QJsonObject& user);

    std::optional<qint64> id() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& email() const { return m_email; }
    const QString& nik() const { return m_nik; }
    const QString& phone() const { return m_phone; }
    const QString& roleLabel() const { return m_roleLabel; }
    const QString& branch() const { return m_branch; }
    const QStringList& roles() const { return m_roles; }
    UserType userType() const { return m_userType; }
    // Whether the hub links the account to an employee record, which PIT and product kasbon need; unknown
    // when the hub does not say.
    std::optional<bool> staffProfileConnected() const { return m_staffProfileConnected; }

    // The hub's capability "leader_by_role".
    bool leaderByRole() const { return m_leaderByRole; }
    bool hasSameAccessContext(const AppUser& other) const;

    static QStringList parseRoles(const QJsonValue& value);
    static QString normalizeRole(const QString& role);
    static QString formatRole(const QString& code);
    static std::optional<qint64> toInt(const QJsonValue& value);
    static UserType detectUserType(const QStringList& roles, bool leaderByRole);

    // Role codes that make a user a leader.
    static const QSet<QString>& leaderRoles();

private:
    // Private, so other code cannot create a blank user and has to go through fromApi.
    AppUser() = default;

    std::optional<qint64> m_id;
    QString m_name;
    QString m_email;
    QString m_nik;
    QString m_phone;
    QString m_roleLabel;
    QString m_branch;
    QStringList m_roles;
    bool m_leaderByRole = false;
    UserType m_userType = UserType::staff;
    std::optional<bool> m_staffProfileConnected;
};
