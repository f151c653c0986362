// Any text through the whole-number, money, date and dashboard routines.
#include "academy/academy_text.h"
#include "home/dashboard_rules.h"
#include "iso_date_time.h"
#include "requests/request_text.h"
#include "rupiah.h"
#include "whole_number.h"

#include <QDate>

#include <cstddef>
#include <cstdint>

// Passes one input to every routine in turn. Results are dropped, since only a crash, a hang or a
// sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The data has no terminating zero, so its size is passed along; malformed UTF-8 is replaced,
    // not rejected.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonValue value(text);

    parseWholeNumber(text);
    parseDecimalInteger(text);
    Rupiah::format(value);
    Rupiah::digits(text);
    Rupiah::amount(value);
    const TextEditValue typed{text, 0, 0};
    // The old value is empty, so the whole text arrives as a single edit, as if pasted.
    Rupiah::FormInputFormatter::formatEditUpdate({}, typed);
    Rupiah::ApprovalInputFormatter::formatEditUpdate({}, typed);

    parseIsoDateTime(text);
    RequestText::formatDateTime(value);
    RequestText::formatMonths(value);
    AcademyText::dateRange(value, value);
    AcademyText::dateTime(value);
    AcademyText::classTimeLabel(value);
    AcademyText::attendanceDateTime(value);
    AcademyText::resultScoreText(value);
    AcademyText::reviewPointsText(value);
    AcademyText::assessmentTone(text);
    MeetingText::formatMeetingCheckIn(value);
    // A fixed day instead of today's keeps a finding repeatable.
    HomeText::relativeLabel(value, QDate(2025, 3, 5));
    HomeText::dateLabel(value);
    Dashboard::parseColor(value);
    Dashboard::mapIcon(value);
    return 0;
}
