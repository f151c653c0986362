/*
 * Turns the hub's profile record and the signed-in user into texts ready to show. Each employee
 * row prefers the record and falls back to the user's own value where there is one, then to "-",
 * so no cell stays blank. employeeData adds to those rows a notice whose text and tone both follow
 * from one flag of the record. The password checks and the two initial password texts stand apart
 * and work on their arguments alone.
 */
#include "profile/profile_records.h"

#include "json_reader.h"

#include <QJsonArray>

namespace ProfileRecords {

QString heroInitial(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("U") : trimmed.left(1).toUpper();
}

QString value(const QJsonObject& record, const char* key, const QString& fallback)
{
    // Trimming comes before the test for empty, so a member holding only spaces counts as missing
    // and gives way to the fallback.
    const QString text = Json::text(record.value(QLatin1String(key)), QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

QString rolesText(const QJsonObject& record, const AppUser& user)
{
    const QJsonValue roles = record.value(QLatin1String("roles"));
    // An empty list is treated like a missing one, so the user's roles take over instead of a
    // blank row. A record with ["admin", "staff"] gives "admin, staff".
    if (roles.isArray() && !roles.toArray().isEmpty()) {
        QStringList texts;
        for (const QJsonValue& role : roles.toArray()) {
            texts.append(Json::text(role, QString()));
        }
        return texts.join(QStringLiteral(", "));
    }
    return user.roles().isEmpty() ? QStringLiteral("-") : user.roles().join(QStringLiteral(", "));
}

QList<std::pair<QString, QString>> employeeRows(const QJsonObject& record, const AppUser& user)
{
    // The user's own value stands in for a missing one; "-" when that is empty too.
    const auto orDash = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("-") : text; };
    // The fallback passes through orDash before value sees it, so the order is record, user, "-".
    // "Posisi" has no user value to fall back on and goes straight to the default "-".
    return {
        {QStringLiteral("Nama"), value(record, "name", orDash(user.name()))},
        {QStringLiteral("Email"), value(record, "email", orDash(user.email()))},
        {QStringLiteral("NIK"), value(record, "nik", orDash(user.nik()))},
        {QStringLiteral("No. HP"), value(record, "phone", orDash(user.phone()))},
        {QStringLiteral("Posisi"), value(record, "position")},
        {QStringLiteral("Cabang"), value(record, "branch", orDash(user.branch()))},
        {QStringLiteral("Role Sistem"), rolesText(record, user)},
        {QStringLiteral("Status Akun"), Json::isTrue(record.value(QLatin1String("is_active")))
                                            ? QStringLiteral("Aktif")
                                            : QStringLiteral("Tidak Aktif")},
    };
}

bool staffProfileConnected(const QJsonObject& record)
{
    return Json::isTrue(record.value(QLatin1String("staff_profile_connected")));
}

EmployeeData employeeData(const QJsonObject& record, const AppUser& user)
{
    EmployeeData data;
    data.rows = employeeRows(record, user);
    if (staffProfileConnected(record)) {
        data.connectionNotice = QStringLiteral("Data akun sudah terhubung dengan master karyawan Helpdesk.");
        data.connectionTone = Tone::success;
    } else {
        data.connectionNotice = QStringLiteral("Akun belum terhubung dengan master karyawan. Hubungi admin jika fitur "
                                               "PIT atau Kasbon Product tidak bisa digunakan.");
        data.connectionTone = Tone::warning;
    }
    return data;
}

PasswordProblems passwordProblems(const QString& current, const QString& password, const QString& confirmation)
{
    // The three checks are independent, so one attempt reports everything at once: an empty
    // current password with "abc" and "abd" fills all three fields. Nothing is trimmed, so spaces
    // count towards the 8 characters and must match in the confirmation.
    PasswordProblems problems;
    if (current.isEmpty()) {
        problems.current = QStringLiteral("Wajib diisi.");
    }
    if (password.size() < 8) {
        problems.password = QStringLiteral("Minimal 8 karakter.");
    }
    if (confirmation != password) {
        problems.confirmation = QStringLiteral("Konfirmasi password tidak sama.");
    }
    return problems;
}

QString initialPasswordNotice(const QString& initialPassword)
{
    // Without a configured password the sentence is chosen whole, since filling %1 with nothing
    // would leave a gap in it.
    if (initialPassword.isEmpty()) {
        return QStringLiteral("Staff baru yang masih menggunakan password awal disarankan segera mengganti password "
                              "melalui menu Keamanan Akun.");
    }
    return QStringLiteral("Staff baru yang masih menggunakan password awal %1 disarankan segera mengganti password "
                          "melalui menu Keamanan Akun.")
        .arg(initialPassword);
}

QString signInHelp(const QString& initialPassword)
{
    const QString first = QStringLiteral("Gunakan email, NIK, atau nomor telepon yang tercatat pada master data.");
    if (initialPassword.isEmpty()) {
        return first;
    }
    return first + QStringLiteral(" Password awal staff baru adalah %1.").arg(initialPassword);
}

} // namespace ProfileRecords
