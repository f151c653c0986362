/*
 * Works out what a notification's card and detail show: its kind, title, date, time, place and
 * people. The kind comes from the source application and source type, looked up in two constant
 * tables. Most detail readers ask the structured payload first and search the Indonesian message
 * sentence with a pattern only when the payload has no usable value; after that comes a fixed
 * default. Payload dates go through meetingDateValue and so are in WIB, while text found in the
 * message is shown as it was written. The functions share no changing state and can be called in
 * any order.
 */
#include "notifications/notification_readers.h"

#include "iso_date_time.h"
#include "js_pattern.h"
#include "json_reader.h"
#include "whole_number.h"

#include <QHash>
#include <QJsonArray>

#include <initializer_list>

namespace NotificationReaders {

namespace {

QString member(const QJsonObject& object, QLatin1String key)
{
    return Json::text(object.value(key), QString());
}

QString message(const QJsonObject& notification)
{
    return member(notification, QLatin1String("message"));
}

QString sourceType(const QJsonObject& notification)
{
    return member(notification, QLatin1String("source_type"));
}

// Trimmed so that a payload value of blanks looks empty to the callers, which then fall back to
// the message.
QString payloadText(const QJsonObject& notification, QLatin1String key)
{
    return member(notificationPayload(notification), key).trimmed();
}

// The first pattern whose trimmed group is not empty.
std::optional<QString> firstResult(std::initializer_list<const QRegularExpression*> patterns, const QString& text)
{
    // The order of the list is the order of preference: an earlier pattern wins even when a later
    // one would match nearer the start of the text.
    for (const QRegularExpression* pattern : patterns) {
        if (auto group = firstGroup(*pattern, text); group && !group->isEmpty()) {
            return group;
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> payloadDate(const QJsonObject& notification, QLatin1String key)
{
    return meetingDateValue(notificationPayload(notification).value(key));
}

} // namespace

QJsonObject notificationPayload(const QJsonObject& notification)
{
    // A payload that is missing or not an object becomes an empty one, so its members read as
    // missing and the readers need no check of their own.
    return Json::object(notification.value(QLatin1String("payload")));
}

namespace {

// The source types of each kind, with the card title and the status chip of each.
struct KindLabels
{
    QString title;
    QString status;
};

// One table decides both which source types are meetings and how they are labelled, so a new type
// needs only an entry here. Keys are compared exactly.
const QHash<QString, KindLabels>& meetingKinds()
{
    static const QHash<QString, KindLabels> kinds{
        {QStringLiteral("meeting_created"), {QStringLiteral("Undangan Meeting"), QStringLiteral("UNDANGAN BARU")}},
        {QStringLiteral("meeting_updated"),
         {QStringLiteral("Meeting Diperbarui"), QStringLiteral("JADWAL DIPERBARUI")}},
        {QStringLiteral("meeting_cancelled"), {QStringLiteral("Meeting Dibatalkan"), QStringLiteral("DIBATALKAN")}},
    };
    return kinds;
}

// Only the chip text is fixed for these; a training card keeps the title the hub sent.
const QHash<QString, QString>& trainingKinds()
{
    static const QHash<QString, QString> kinds{
        {QStringLiteral("training_enrollment"), QStringLiteral("PENDAFTARAN BARU")},
        {QStringLiteral("session_reminder_h1"), QStringLiteral("PENGINGAT SESI")},
        {QStringLiteral("session_schedule_created"), QStringLiteral("JADWAL BARU")},
        {QStringLiteral("session_schedule_updated"), QStringLiteral("JADWAL DIPERBARUI")},
    };
    return kinds;
}

bool fromAcademy(const QJsonObject& notification)
{
    return member(notification, QLatin1String("source_app")) == QLatin1String("academy");
}

} // namespace

bool isMeetingNotification(const QJsonObject& notification)
{
    // Both tests are needed: a known source type from another application does not count as a
    // meeting.
    return fromAcademy(notification) && meetingKinds().contains(sourceType(notification));
}

bool isTrainingNotification(const QJsonObject& notification)
{
    return fromAcademy(notification) && trainingKinds().contains(sourceType(notification));
}

QString notificationDisplayTitle(const QJsonObject& notification)
{
    // For a meeting the fixed title of its kind replaces the hub's own title; any other
    // notification shows the hub's, or "-" when it is missing.
    if (isMeetingNotification(notification)) {
        return meetingNotificationTitle(notification);
    }
    return Json::text(notification.value(QLatin1String("title")), QStringLiteral("-"));
}

QString meetingNotificationTitle(const QJsonObject& notification)
{
    // The iterator may be compared with cend() from a second call because both calls return a
    // reference to the same static hash. Returning the hash by value would break this. The source
    // application is not looked at here.
    const auto kind = meetingKinds().constFind(sourceType(notification));
    if (kind != meetingKinds().cend()) {
        return kind->title;
    }
    return Json::text(notification.value(QLatin1String("title")), QStringLiteral("Meeting"));
}

QString meetingStatusLabel(const QJsonObject& notification)
{
    const auto kind = meetingKinds().constFind(sourceType(notification));
    return kind != meetingKinds().cend() ? kind->status : QStringLiteral("MEETING");
}

QString trainingStatusLabel(const QJsonObject& notification)
{
    return trainingKinds().value(sourceType(notification), QStringLiteral("ACADEMY"));
}

std::optional<QDateTime> meetingDateValue(const QJsonValue& value)
{
    // Trimmed first because parseIsoDateTime refuses surrounding white space; a payload date with
    // a stray blank is still read.
    const QString text = Json::text(value, QString()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const auto parsed = parseIsoDateTime(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->inWib();
}

QString meetingTitleFromNotification(const QJsonObject& notification)
{
    if (QString title = payloadText(notification, QLatin1String("meeting_title")); !title.isEmpty()) {
        return title;
    }
    // The lazy group runs to the first full stop that is followed by "Jadwal", so "diundang ke
    // meeting Rapat No. 3. Jadwal" gives "Rapat No. 3" with its inner full stop kept.
    static const QRegularExpression invited = jsPattern(QStringLiteral(R"(diundang ke meeting\s+(.+?)\.\s+Jadwal)"));
    static const QRegularExpression updated =
        jsPattern(QStringLiteral(R"(Jadwal meeting diperbarui:\s*(.+?)\.\s+Jadwal)"));
    static const QRegularExpression cancelled = jsPattern(QStringLiteral(R"(Meeting\s+(.+?)\s+dibatalkan\.)"));
    return firstResult({&invited, &updated, &cancelled}, message(notification)).value_or(QStringLiteral("Meeting"));
}

QString meetingDateFromNotification(const QJsonObject& notification)
{
    if (const auto start = payloadDate(notification, QLatin1String("starts_at"))) {
        return shortDate(start->date());
    }
    static const QRegularExpression pattern =
        jsPattern(QStringLiteral(R"(Jadwal\s+(.+?),\s*\d{2}:\d{2}\s*-\s*\d{2}:\d{2})"));
    return firstGroup(pattern, message(notification)).value_or(QStringLiteral("-"));
}

QString meetingTimeFromNotification(const QJsonObject& notification)
{
    const auto start = payloadDate(notification, QLatin1String("starts_at"));
    const auto end = payloadDate(notification, QLatin1String("ends_at"));
    // Both ends must be readable; with only one of them the whole range is taken from the message,
    // so payload and message times are never mixed.
    if (start && end) {
        return clockTime(start->time()) + QStringLiteral(" - ") + clockTime(end->time());
    }
    static const QRegularExpression pattern = jsPattern(QStringLiteral(R"((\d{2}:\d{2}\s*-\s*\d{2}:\d{2}))"));
    return firstGroup(pattern, message(notification)).value_or(QStringLiteral("-"));
}

QString meetingLocationFromNotification(const QJsonObject& notification)
{
    if (QString location = payloadText(notification, QLatin1String("meeting_location")); !location.isEmpty()) {
        return location;
    }
    // A full stop ends the place only before "Catatan:" or at the end of the text: "lokasi Gedung
    // No. 5, Lt. 2. Catatan: bawa laptop" gives "Gedung No. 5, Lt. 2".
    static const QRegularExpression pattern = jsPattern(QStringLiteral(R"(lokasi\s+(.+?)(?:\.\s*(?:Catatan:|$)|$))"));
    return firstGroup(pattern, message(notification)).value_or(QStringLiteral("-"));
}

QString meetingNotesFromNotification(const QJsonObject& notification)
{
    if (QString notes = payloadText(notification, QLatin1String("meeting_notes")); !notes.isEmpty()) {
        return notes;
    }
    static const QRegularExpression pattern = jsPattern(QStringLiteral(R"(Catatan:\s*(.+)$)"));
    // Without notes the result is empty, not the "-" that the place, date and time readers give,
    // so a caller can test for it.
    return firstGroup(pattern, message(notification)).value_or(QString());
}

QString trainingTitleFromNotification(const QJsonObject& notification)
{
    if (QString title = payloadText(notification, QLatin1String("training_title")); !title.isEmpty()) {
        return title;
    }
    static const QRegularExpression enrolled =
        jsPattern(QStringLiteral(R"(Anda telah terdaftar di\s+(.+?)(?:\.\s+Jadwal|\.$))"));
    static const QRegularExpression session = jsPattern(QStringLiteral(R"(^(.+?)\.\s+(?:Sesi|Pertemuan|P\d+))"));
    static const QRegularExpression updated = jsPattern(QStringLiteral(R"(Jadwal\s+(.+?),\s*P\d+\s+diperbarui)"));
    // The message is trimmed because `\.$` accepts the closing full stop only as the very last
    // character; a trailing blank would defeat it. The three patterns fit an enrolment, a session
    // notice and a change, for example "Jadwal Dasar K3, P2 diperbarui", which gives "Dasar K3".
    return firstResult({&enrolled, &session, &updated}, message(notification).trimmed())
        .value_or(QStringLiteral("Academy Training"));
}

QString trainingDateFromNotification(const QJsonObject& notification)
{
    auto date = payloadDate(notification, QLatin1String("starts_at"));
    // session_date is consulted only when starts_at is missing or unreadable, and the message only
    // when both are.
    if (!date) {
        date = payloadDate(notification, QLatin1String("session_date"));
    }
    if (date) {
        return shortDate(date->date());
    }
    static const QRegularExpression first = jsPattern(QStringLiteral(R"(Jadwal pertama:\s*(.+?),\s*\d{2}:\d{2})"));
    static const QRegularExpression scheduled = jsPattern(QStringLiteral(R"(dijadwalkan\s+(.+?),\s*\d{2}:\d{2})"));
    static const QRegularExpression moved = jsPattern(QStringLiteral(R"(Menjadi\s+(.+?),\s*\d{2}:\d{2})"));
    return firstResult({&first, &scheduled, &moved}, message(notification)).value_or(QStringLiteral("-"));
}

QString trainingTimeFromNotification(const QJsonObject& notification)
{
    // A ready-made label is shown as it stands, ahead of any computed time.
    if (QString label = payloadText(notification, QLatin1String("time_label")); !label.isEmpty()) {
        return label;
    }
    if (const auto start = payloadDate(notification, QLatin1String("starts_at"))) {
        // The end is left open even if the payload has one: a start of 07:07Z reads "14:07 WIB s/d
        // selesai".
        return clockTime(start->time()) + QStringLiteral(" WIB s/d selesai");
    }
    static const QRegularExpression pattern = jsPattern(QStringLiteral(R"((\d{2}:\d{2}\s*WIB\s*s/d\s*selesai))"));
    return firstGroup(pattern, message(notification)).value_or(QStringLiteral("-"));
}

QString trainingLocationFromNotification(const QJsonObject& notification)
{
    if (QString location = payloadText(notification, QLatin1String("training_location")); !location.isEmpty()) {
        return location;
    }
    static const QRegularExpression pattern = jsPattern(QStringLiteral("\\sdi\\s+(.+?)(?:\\.|\\s+\u2014|$)"));
    return firstGroup(pattern, message(notification)).value_or(QStringLiteral("-"));
}

QString trainingTopicFromNotification(const QJsonObject& notification)
{
    if (QString topic = payloadText(notification, QLatin1String("training_topic")); !topic.isEmpty()) {
        return topic;
    }
    // The topic is what follows the dash, up to a full stop or the end. The pattern has no literal
    // letters, so matching with case changes nothing.
    static const QRegularExpression pattern = jsPattern(QStringLiteral("\u2014\\s*(.+?)(?:\\.|$)"), false);
    return firstGroup(pattern, message(notification)).value_or(QString());
}

QString trainingTrainersFromNotification(const QJsonObject& notification)
{
    const QJsonValue names = notificationPayload(notification).value(QLatin1String("trainer_names"));
    // A list is joined with its blank entries left out, so no stray commas appear; an empty list
    // gives an empty text. Any other value is taken as one ready text.
    if (names.isArray()) {
        QStringList trainers;
        for (const QJsonValue& name : names.toArray()) {
            const QString trimmed = Json::text(name, QString()).trimmed();
            if (!trimmed.isEmpty()) {
                trainers.append(trimmed);
            }
        }
        return trainers.join(QStringLiteral(", "));
    }
    return Json::text(names, QString()).trimmed();
}

QString trainingMeetingLabel(const QJsonObject& notification)
{
    const auto number = parseDecimalInteger(payloadText(notification, QLatin1String("meeting_no")));
    // Zero and negative numbers are passed over and the message is searched instead. A payload
    // number 3 gives "P3".
    if (number && *number > 0) {
        return u'P' + QString::number(*number);
    }
    static const QRegularExpression shortForm = jsPattern(QStringLiteral(R"(\bP(\d+)\b)"));
    static const QRegularExpression longForm = jsPattern(QStringLiteral(R"(Pertemuan\s+(\d+))"));
    const QString text = message(notification);
    // "P4" is preferred to "Pertemuan 4", and both give "P4". The digits are copied as text, so a
    // leading zero in the message stays.
    for (const QRegularExpression* pattern : {&shortForm, &longForm}) {
        if (const auto digits = firstGroup(*pattern, text)) {
            return u'P' + *digits;
        }
    }
    // An enrolment that names no number is taken to be about the first meeting.
    return sourceType(notification) == QLatin1String("training_enrollment") ? QStringLiteral("Pertemuan pertama")
                                                                            : QStringLiteral("-");
}

QString formatDateTime(const QJsonValue& value)
{
    const auto text = Json::textForm(value);
    if (!text || text->trimmed().isEmpty()) {
        return QStringLiteral("-");
    }
    const auto parsed = parseIsoDateTime(*text);
    // Text that is no date is shown unchanged, outer blanks included, since it is parsed
    // untrimmed. A date alone is read as midnight and gets ", 00:00".
    if (!parsed) {
        return *text;
    }
    const QDateTime wib = parsed->inWib();
    return shortDate(wib.date()) + QStringLiteral(", ") + clockTime(wib.time());
}

QString formatManagementPeriod(const QJsonValue& start, const QJsonValue& end)
{
    const QString s = formatDateTime(start);
    const QString e = formatDateTime(end);
    // "-" is what formatDateTime returns for a missing or blank value, so it marks an absent side
    // here. If that placeholder changes, this one must change with it, or open periods would show
    // it as a date.
    const QLatin1String none("-");
    if (s == none && e == none) {
        return none;
    }
    if (e == none) {
        return QStringLiteral("Mulai ") + s;
    }
    if (s == none) {
        return QStringLiteral("Sampai ") + e;
    }
    return s + QStringLiteral(" - ") + e;
}

QStringList extractUrls(const QString& text)
{
    static const QRegularExpression address = jsPattern(QStringLiteral(R"(https?://[^\s]+)"));
    static const QRegularExpression trailing = jsPattern(QStringLiteral(R"([.,;)\]]+$)"), false);
    QStringList urls;
    QRegularExpressionMatchIterator it = address.globalMatch(text);
    while (it.hasNext()) {
        QString url = it.next().captured(0);
        // Punctuation of the surrounding sentence is cut off the end, so an address followed by
        // ")." loses both characters. This comes before the duplicate test, so the same address
        // with and without a closing full stop is listed once, at its first place.
        url.remove(trailing);
        if (!url.isEmpty() && !urls.contains(url)) {
            urls.append(url);
        }
    }
    return urls;
}

} // namespace NotificationReaders
