/*
 * Both entry points strip whitespace and one sign with splitSign, then leave the digits to
 * parseDigits, which gives nothing at the first character outside the base or when the value would
 * overflow.
 */
#include "whole_number.h"

#include <limits>

namespace {

std::optional<qint64> parseDigits(QStringView digits, bool negative, int base)
{
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // Accumulate as a negative number so that the minimum of qint64 fits.
    const qint64 limit = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (const QChar c : digits) {
        int digit = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            digit = u - u'0';
        } else if (base == 16 && u >= u'a' && u <= u'f') {
            digit = u - u'a' + 10;
        } else if (base == 16 && u >= u'A' && u <= u'F') {
            digit = u - u'A' + 10;
        }
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        // Tested before multiplying, because signed overflow is undefined. For base 10 and digit 8
        // the bound is -922337203685477580; a value equal to it passes and becomes exactly the
        // minimum, while digit 9 moves the bound to -922337203685477579 and the same value is
        // refused.
        if (value < (limit + digit) / base) {
            return std::nullopt;
        }
        value = value * base - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 fits only with a minus
        // sign.
        if (value == limit) {
            return std::nullopt;
        }
        return -value;
    }
    return value;
}

struct Signed
{
    QStringView rest;
    bool negative = false;
};

Signed splitSign(QStringView text)
{
    Signed result{text.trimmed()};
    // Only one sign is taken off: in "--5" the second minus reaches parseDigits and fails there.
    if (result.rest.startsWith(u'+') || result.rest.startsWith(u'-')) {
        result.negative = result.rest.front() == u'-';
        result.rest = result.rest.mid(1);
    }
    return result;
}

} // namespace

std::optional<qint64> parseWholeNumber(QStringView text)
{
    const Signed s = splitSign(text);
    // A bare "0x" is too short for this branch and fails as decimal at the x; "-0x1F" gives -31.
    if (s.rest.size() > 2 && s.rest.front() == u'0' && (s.rest[1] == u'x' || s.rest[1] == u'X')) {
        return parseDigits(s.rest.mid(2), s.negative, 16);
    }
    return parseDigits(s.rest, s.negative, 10);
}

std::optional<qint64> parseDecimalInteger(QStringView text)
{
    const Signed s = splitSign(text);
    return parseDigits(s.rest, s.negative, 10);
}
