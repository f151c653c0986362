#include "screens/notifications/notification_destinations.h"

#include "kit/upcoming_page.h"

namespace NotificationDestinations {

// The meeting and academy screens are not in this version: each says so plainly.

Screen* meetingList()
{
    return UpcomingPage::screen(QStringLiteral("Meeting"), Icon::groups,
                                QStringLiteral("Halaman Meeting belum tersedia di versi ini."));
}

Screen* trainingDetail(qint64 batchId)
{
    Q_UNUSED(batchId)
    return UpcomingPage::screen(QStringLiteral("Detail Training"), Icon::school,
                                QStringLiteral("Halaman detail training belum tersedia di versi ini."));
}

Screen* academy()
{
    return UpcomingPage::screen(QStringLiteral("Academy"), Icon::school,
                                QStringLiteral("Halaman Academy belum tersedia di versi ini."));
}

} // namespace NotificationDestinations
