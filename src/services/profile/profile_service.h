// The profile's road to the hub: the employee record as the page shows it, and the password change.
#pragma once

#include "app_user.h"
#include "profile/profile_records.h"

#include <QCoro/QCoroTask>
#include <QString>

class ProfileService
{
public:
    ProfileService() = delete;

    // The hub's record of the signed-in employee, with the user's own data where the record has none.
    static QCoro::Task<ProfileRecords::EmployeeData> employeeData(AppUser user);
    // Sends the three texts as typed; "Password berhasil diperbarui." once the hub took them.
    static QCoro::Task<QString> changePassword(QString current, QString password, QString confirmation);
};
