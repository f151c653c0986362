// Fields of a notification: from its payload first, then from its message by the hub's
// message templates, then a fixed text. Plain functions; they never fail.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace NotificationReaders {

QJsonObject notificationPayload(const QJsonObject& notification);
bool isMeetingNotification(const QJsonObject& notification);
bool isTrainingNotification(const QJsonObject& notification);
QString notificationDisplayTitle(const QJsonObject& notification);

QString meetingNotificationTitle(const QJsonObject& notification);
QString meetingTitleFromNotification(const QJsonObject& notification);
QString meetingDateFromNotification(const QJsonObject& notification);
QString meetingTimeFromNotification(const QJsonObject& notification);
QString meetingLocationFromNotification(const QJsonObject& notification);
QString meetingNotesFromNotification(const QJsonObject& notification);
QString meetingStatusLabel(const QJsonObject& notification);
// The value as a local date-time; nothing for a blank or unreadable value.
std::optional<QDateTime> meetingDateValue(const QJsonValue& value);

QString trainingTitleFromNotification(const QJsonObject& notification);
QString trainingDateFromNotification(const QJsonObject& notification);
QString trainingTimeFromNotification(const QJsonObject& notification);
QString trainingLocationFromNotification(const QJsonObject& notification);
QString trainingTopicFromNotification(const QJsonObject& notification);
QString trainingTrainersFromNotification(const QJsonObject& notification);
QString trainingMeetingLabel(const QJsonObject& notification);
QString trainingStatusLabel(const QJsonObject& notification);

// The notification centre's date and time: "05 Mar 2025, 14:07".
QString formatDateTime(const QJsonValue& value);
// "Mulai …", "Sampai …", "… - …" or "-".
QString formatManagementPeriod(const QJsonValue& start, const QJsonValue& end);
// The web addresses in a text, in order, without trailing punctuation or repeats.
QStringList extractUrls(const QString& text);

} // namespace NotificationReaders
