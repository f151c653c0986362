// "Data Karyawan": the hub's record of the signed-in employee, with the user's own data where the
// record has none.
#pragma once

#include "app_user.h"
#include "kit/screen.h"
#include "profile/profile_records.h"

class LoadablePage;
class NoticeBox;
class QVBoxLayout;

class EmployeeProfilePage : public Screen
{
    Q_OBJECT

public:
    explicit EmployeeProfilePage(const AppUser& user, QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    void loadProfile();

private:
    bool showData(const ProfileRecords::EmployeeData& data);

    AppUser m_user;
    LoadablePage* m_page;
    QVBoxLayout* m_rows;
    QVBoxLayout* m_connectionColumn;
    NoticeBox* m_connection;
};
