/*
 * Computes fees and instalments in whole qint64 amounts, rounding the fee to the nearest unit but
 * each instalment up, so that the monthly payments together cover the debt.
 */
#include "forms/loan_terms.h"

#include <cmath>

namespace {

qint64 ceilDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    // Integer division truncates toward zero, so only an inexact positive quotient needs one more:
    // 10 / 3 gives 4, while -10 / 3 stays -3.
    return quotient + ((value % divisor != 0 && (value > 0) == (divisor > 0)) ? 1 : 0);
}

} // namespace

namespace LoanTerms {

qint64 pitAdminFee(qint64 amount, int months)
{
    const double rate = months == 12 ? 4.0 : months * 0.34;
    return qint64(std::round(double(amount) * rate / 100.0));
}

qint64 pitInstallment(qint64 amount, int months)
{
    if (months < 1) {
        return 0;
    }
    return ceilDivide(amount + pitAdminFee(amount, months), months);
}

qint64 kasbonInstallment(qint64 total, int months)
{
    if (months < 1) {
        return 0;
    }
    return ceilDivide(total, months);
}

} // namespace LoanTerms
