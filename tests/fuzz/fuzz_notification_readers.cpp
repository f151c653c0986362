// Notifications of any shape, and messages of any text, through every payload reader.
#include "notifications/notification_readers.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

using namespace NotificationReaders;

namespace {

// Called twice for each input, once with parsed JSON and once with a notification built around the
// raw text.
void readAll(const QJsonObject& notification)
{
    notificationDisplayTitle(notification);
    isTrainingNotification(notification);
    meetingTitleFromNotification(notification);
    meetingDateFromNotification(notification);
    meetingTimeFromNotification(notification);
    meetingLocationFromNotification(notification);
    meetingNotesFromNotification(notification);
    meetingStatusLabel(notification);
    trainingTitleFromNotification(notification);
    trainingDateFromNotification(notification);
    trainingTimeFromNotification(notification);
    trainingLocationFromNotification(notification);
    trainingTopicFromNotification(notification);
    trainingTrainersFromNotification(notification);
    trainingMeetingLabel(notification);
    trainingStatusLabel(notification);
    // A missing member comes through value() as undefined, so the period formatter is also run
    // with one or both ends absent.
    formatManagementPeriod(notification.value(QLatin1String("period_start")),
                           notification.value(QLatin1String("period_end")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Bytes that are not JSON, or JSON that is not an object, give an empty object here, so the
    // readers also run with no members at all.
    readAll(QJsonDocument::fromJson(bytes).object());

    const QString text = QString::fromUtf8(bytes);
    // Few random inputs are valid JSON with a message in it. This pass puts the raw text where the
    // readers look for it, under a fixed application and type.
    readAll(QJsonObject{{QStringLiteral("message"), text},
                        {QStringLiteral("source_app"), QStringLiteral("academy")},
                        {QStringLiteral("source_type"), QStringLiteral("training_enrollment")}});
    extractUrls(text);
    formatDateTime(QJsonValue(text));
    return 0;
}
