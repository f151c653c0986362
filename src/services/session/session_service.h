// The session's road to the hub: signing in and reading who is signed in, as user records.
#pragma once

#include "app_user.h"

#include <QCoro/QCoroTask>
#include <QString>

class SessionService
{
public:
    SessionService() = delete;

    // Signs in and stores the token; a reply without a user fails with "Data user tidak ditemukan dari Hub.".
    static QCoro::Task<AppUser> signIn(QString identifier, QString password);
    // The user of the stored session; a reply without a user fails with "Data user tidak ditemukan.".
    static QCoro::Task<AppUser> currentUser();
};
