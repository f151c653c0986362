/*
 * Loads the employee record and changes the password through the hub; failures reach the caller as
 * exceptions.
 */
#include "profile/profile_service.h"

#include "api_service.h"

#include <utility>

QCoro::Task<ProfileRecords::EmployeeData> ProfileService::employeeData(AppUser user)
{
    auto loading = ApiService::profile();
    const QJsonObject record = co_await std::move(loading);
    co_return ProfileRecords::employeeData(record, user);
}

QCoro::Task<QString> ProfileService::changePassword(QString current, QString password, QString confirmation)
{
    auto changing = ApiService::changePassword(std::move(current), std::move(password), std::move(confirmation));
    co_await std::move(changing);
    // Reached only if the change did not throw, so the text can be shown as confirmation.
    co_return QStringLiteral("Password berhasil diperbarui.");
}
