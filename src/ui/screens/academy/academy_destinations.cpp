#include "screens/academy/academy_destinations.h"

#include "check_in_result.h"
#include "kit/upcoming_page.h"

namespace AcademyDestinations {

Screen* quiz(qint64 sessionId)
{
    Q_UNUSED(sessionId)
    return UpcomingPage::screen(QStringLiteral("Quiz"), Icon::assignment,
                                QStringLiteral("Halaman quiz belum tersedia di versi ini."));
}

Screen* trainerSession(qint64 sessionId)
{
    Q_UNUSED(sessionId)
    return UpcomingPage::screen(QStringLiteral("Sesi Mengajar"), Icon::qrCode,
                                QStringLiteral("Halaman sesi mengajar belum tersedia di versi ini."));
}

Screen* attendanceScanner(const QString& sessionTitle)
{
    Q_UNUSED(sessionTitle)
    return UpcomingPage::screen(QStringLiteral("Scan QR Absensi"), Icon::qrScanner,
                                QStringLiteral("Pemindai QR absensi belum tersedia di versi ini."));
}

std::optional<QString> checkInMessage(const QVariant& result)
{
    if (result.metaType() != QMetaType::fromType<CheckInResult>()) {
        return std::nullopt;
    }
    const QString message = result.value<CheckInResult>().message;
    return message.isEmpty() ? QStringLiteral("Absensi berhasil dicatat.") : message;
}

} // namespace AcademyDestinations
