// The money rules of the two loan kinds: the PIT admin fee and the monthly instalments.
#pragma once

#include <QtGlobal>

namespace LoanTerms {

// amount × r / 100 rounded half away from zero; r is 4 for 12 months, else months × 0.34.
qint64 pitAdminFee(qint64 amount, int months);
// (amount + admin fee) / months rounded up; 0 below one month.
qint64 pitInstallment(qint64 amount, int months);
// total / months rounded up; 0 below one month. Product kasbon has no admin fee.
qint64 kasbonInstallment(qint64 total, int months);

} // namespace LoanTerms
