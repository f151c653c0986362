#include "screens/meetings/meeting_destinations.h"

#include "check_in_result.h"
#include "kit/upcoming_page.h"

namespace MeetingDestinations {

Screen* attendanceScanner()
{
    return UpcomingPage::screen(QStringLiteral("Scan QR Meeting"), Icon::qrScanner,
                                QStringLiteral("Pemindai QR absensi meeting belum tersedia di versi ini."));
}

std::optional<QString> checkInMessage(const QVariant& result)
{
    if (result.metaType() != QMetaType::fromType<CheckInResult>()) {
        return std::nullopt;
    }
    const QString message = result.value<CheckInResult>().message;
    return message.isEmpty() ? QStringLiteral("Absensi meeting berhasil dicatat.") : message;
}

} // namespace MeetingDestinations
