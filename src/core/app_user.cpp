/*
 * Builds a user from the hub's JSON in a single pass and decides whether that user counts as a
 * leader. Role codes are trimmed and lowercased before anything uses them, so the label, the
 * leader check and the comparison of two users work on the same spelling. The leader capability
 * outranks the role list, and a user with neither is staff.
 */
#include "app_user.h"

#include "json_reader.h"

#include <QJsonArray>

const QSet<QString>& AppUser::leaderRoles()
{
    static const QSet<QString> roles{
        QStringLiteral("super_admin"),
        QStringLiteral("admin"),
        QStringLiteral("manager"),
        QStringLiteral("leader"),
        QStringLiteral("manager_area"),
        QStringLiteral("area_manager"),
        QStringLiteral("area_manager_approver"),
        QStringLiteral("executive_approver"),
        QStringLiteral("manager_salon"),
        QStringLiteral("purchasing"),
        QStringLiteral("logistic"),
        QStringLiteral("logistics"),
        QStringLiteral("hrd"),
        QStringLiteral("finance"),
        QStringLiteral("ga"),
        QStringLiteral("it"),
        QStringLiteral("coach"),
        QStringLiteral("head_coach"),
    };
    return roles;
}

AppUser AppUser::fromApi(const QJsonObject& user)
{
    AppUser result;
    result.m_roles = parseRoles(user.value(QLatin1String("roles")));
    // Must be set, like the roles, before detectUserType runs below.
    result.m_leaderByRole =
        Json::isTrue(Json::object(user.value(QLatin1String("capabilities"))).value(QLatin1String("leader_by_role")));

    // Without a primary role in the reply, the first listed role stands in; with no roles either,
    // the label becomes "User".
    QString primaryRole = Json::textForm(user.value(QLatin1String("primary_role")))
                              .value_or(result.m_roles.isEmpty() ? QString() : result.m_roles.first());
    primaryRole = normalizeRole(primaryRole);

    result.m_roleLabel = Json::text(user.value(QLatin1String("primary_role_label")), QString()).trimmed();
    if (result.m_roleLabel.isEmpty()) {
        result.m_roleLabel = primaryRole.isEmpty() ? QStringLiteral("User") : formatRole(primaryRole);
    }

    result.m_id = toInt(user.value(QLatin1String("id")));
    result.m_name = Json::text(user.value(QLatin1String("name")), QStringLiteral("User"));
    result.m_email = Json::text(user.value(QLatin1String("email")), QStringLiteral("-"));
    result.m_nik = Json::text(user.value(QLatin1String("nik")), QString());
    result.m_phone = Json::text(user.value(QLatin1String("phone")), QString());

    result.m_branch = QStringLiteral("Sarvento");
    // The first key that yields a text wins, in this order; otherwise the default above stays.
    for (const QLatin1String key : {QLatin1String("branch"), QLatin1String("location"), QLatin1String("office")}) {
        if (auto value = Json::textForm(user.value(key))) {
            result.m_branch = *value;
            break;
        }
    }

    result.m_userType = detectUserType(result.m_roles, result.m_leaderByRole);
    // Only a real boolean is taken, so a missing or differently typed value stays unknown instead
    // of turning into false.
    if (const QJsonValue connected = user.value(QLatin1String("staff_profile_connected")); connected.isBool()) {
        result.m_staffProfileConnected = connected.toBool();
    }
    return result;
}

bool AppUser::hasSameAccessContext(const AppUser& other) const
{
    // The joined roles make order count: "admin|hrd" differs from "hrd|admin". The user type needs
    // no comparison because it follows from the roles and the capability.
    return m_id == other.m_id && m_roleLabel == other.m_roleLabel && m_branch == other.m_branch &&
           m_roles.join(u'|') == other.m_roles.join(u'|') && leaderByRole() == other.leaderByRole();
}

QStringList AppUser::parseRoles(const QJsonValue& value)
{
    QStringList roles;
    if (!value.isArray()) {
        return roles;
    }
    for (const QJsonValue& element : value.toArray()) {
        const QString role = normalizeRole(Json::text(element, QString()));
        // Drops blanks and repeats but keeps the hub's order, on which the primary role fallback
        // depends.
        if (!role.isEmpty() && !roles.contains(role)) {
            roles.append(role);
        }
    }
    return roles;
}

QString AppUser::normalizeRole(const QString& role)
{
    return role.trimmed().toLower();
}

QString AppUser::formatRole(const QString& code)
{
    // Skipping empty parts guarantees that piece[0] exists, even for "head__coach", which becomes
    // "Head Coach".
    QStringList pieces = QString(code).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString& piece : pieces) {
        piece[0] = piece[0].toUpper();
    }
    return pieces.join(u' ');
}

std::optional<qint64> AppUser::toInt(const QJsonValue& value)
{
    return Json::lenientInt(value);
}

UserType AppUser::detectUserType(const QStringList& roles, bool leaderByRole)
{
    if (leaderByRole) {
        return UserType::leader;
    }
    for (const QString& role : roles) {
        if (leaderRoles().contains(role)) {
            return UserType::leader;
        }
    }
    return UserType::staff;
}
