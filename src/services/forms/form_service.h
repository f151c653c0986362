// The request forms' road to the hub: the staff profile, the product list, and sending a PIT or a
// product kasbon request.
#pragma once

#include "forms/form_rules.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class FormService
{
public:
    FormService() = delete;

    // Fails with "Profil staff tidak ditemukan." for an account without one.
    static QCoro::Task<FormRules::StaffProfile> staffProfile();
    static QCoro::Task<QList<FormRules::KasbonProduct>> kasbonProducts();
    // The hub's message once it took the request, else "Pengajuan PIT berhasil dikirim.".
    static QCoro::Task<QString> createPit(FormRules::PitSubmission submission);
    // The hub's message once it took the request, else "Pengajuan Kasbon Product berhasil dikirim.".
    static QCoro::Task<QString> createKasbon(FormRules::KasbonSubmission submission);
};
