// What the profile pages show: the employee data rows, the password checks, and the texts that name
// the initial staff password when the deployment sets one.
#pragma once

#include "app_user.h"
#include "tone.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

namespace ProfileRecords {

// The first letter of the name in capitals; "U" for no name.
QString heroInitial(const QString& name);

// The record's member as trimmed text, or the fallback when that is missing or empty.
QString value(const QJsonObject& record, const char* key, const QString& fallback = QStringLiteral("-"));
// The record's roles joined with ", ", else the user's, else "-".
QString rolesText(const QJsonObject& record, const AppUser& user);
// "Nama", "Email", "NIK", "No. HP", "Posisi", "Cabang", "Role Sistem", "Status Akun".
QList<std::pair<QString, QString>> employeeRows(const QJsonObject& record, const AppUser& user);
bool staffProfileConnected(const QJsonObject& record);

// The employee data page: its rows, and whether the account is linked to the staff master data.
struct EmployeeData
{
    QList<std::pair<QString, QString>> rows;
    QString connectionNotice;
    // success when linked, warning when not.
    Tone connectionTone = Tone::warning;
};
EmployeeData employeeData(const QJsonObject& record, const AppUser& user);

struct PasswordProblems
{
    QString current;
    QString password;
    QString confirmation;
    bool isEmpty() const { return current.isEmpty() && password.isEmpty() && confirmation.isEmpty(); }
};
PasswordProblems passwordProblems(const QString& current, const QString& password, const QString& confirmation);

// The profile's notice and the help page's sign-in text; without a set password they leave it out.
QString initialPasswordNotice(const QString& initialPassword);
QString signInHelp(const QString& initialPassword);

} // namespace ProfileRecords
