/*
 * Turns the JSON of the academy overview into plain structs. AcademyOverview::fromData is the way
 * in: it reads the roles, then builds one card per entry of the three lists. Each fromItem puts
 * placeholder text where a title or label is missing and gets its link through itemId and linkTo.
 * sections and noRoleMessage work from the roles alone, so they don't notice whether a list is
 * empty.
 */
#include "academy/academy_records.h"

#include "academy/academy_text.h"
#include "json_member.h"
#include "whole_number.h"

#include <algorithm>

namespace AcademyRecords {

namespace {

using Json::member;

AcademyLink linkTo(AcademyLink::Screen screen, std::optional<qint64> id, bool reloadsOnReturn)
{
    // Without a usable id the link stays at Screen::none and opens() is false, so the card is
    // still built but leads nowhere.
    if (!id) {
        return {};
    }
    return {screen, *id, reloadsOnReturn};
}

} // namespace

std::optional<qint64> itemId(const QJsonValue& value)
{
    return parseDecimalInteger(Json::text(value, QString()));
}

AcademyRoles AcademyRoles::fromCapabilities(const QJsonObject& capabilities)
{
    // Filled by position: the order must match the fields of AcademyRoles. All three are bool, so
    // a swap would compile and hand out the wrong role.
    return {Json::isTrue(member(capabilities, "participant")), Json::isTrue(member(capabilities, "trainer")),
            Json::isTrue(member(capabilities, "evaluator"))};
}

TrainingCard TrainingCard::fromItem(const QJsonObject& item)
{
    TrainingCard card;
    card.title = Json::memberText(item, "title", QStringLiteral("-"));
    card.dates = AcademyText::dateRange(member(item, "start_date"), member(item, "end_date"));
    // Clamped while still 64 bits wide, then narrowed. The other way round, 4294967346 would wrap
    // to 50 instead of stopping at 100.
    card.progressPercent = int(std::clamp<qint64>(Json::lenientInt(member(item, "progress_percent"), 0), 0, 100));
    card.statusLabel = Json::memberText(item, "status_label", QStringLiteral("Aktif"));
    const QString status = Json::memberText(item, "status_key", QString());
    card.statusTone = status == QLatin1String("completed")   ? Tone::success
                      : status == QLatin1String("cancelled") ? Tone::danger
                                                             : Tone::info;
    // The item's own id stands in only when batch_id is missing. A batch_id that is present but
    // not a whole number, such as "abc", gives a card without a link.
    const QJsonValue batch = member(item, "batch_id");
    card.link =
        linkTo(AcademyLink::Screen::trainingDetail, itemId(Json::isMissing(batch) ? member(item, "id") : batch), false);
    return card;
}

TaskCard TaskCard::fromItem(const QJsonObject& item)
{
    TaskCard card;
    card.isQuiz = Json::memberText(item, "type", QString()) == QLatin1String("quiz");
    card.title = Json::memberText(item, "title", QStringLiteral("-"));
    card.trainingTitle = Json::memberText(item, "training_title", QStringLiteral("-"));
    card.statusLabel = Json::memberText(item, "status_label", QStringLiteral("-"));
    // A quiz gets the success tone whether or not it is completed; a practical task stays at
    // warning until is_completed is true.
    card.tone = Json::isTrue(member(item, "is_completed")) || card.isQuiz ? Tone::success : Tone::warning;
    // session_id is read for quizzes only. A quiz with session 7 and batch 3 opens quiz 7; without
    // a valid session it opens training 3, and with neither it has no link.
    const std::optional<qint64> session = card.isQuiz ? itemId(member(item, "session_id")) : std::nullopt;
    card.link = session ? linkTo(AcademyLink::Screen::quiz, session, true)
                        : linkTo(AcademyLink::Screen::trainingDetail, itemId(member(item, "batch_id")), true);
    return card;
}

TeachingCard TeachingCard::fromItem(const QJsonObject& item)
{
    TeachingCard card;
    card.trainingTitle = Json::memberText(item, "training_title", QStringLiteral("-"));
    card.schedule = AcademyText::classSchedule(member(item, "session_date"), member(item, "start_time"));
    card.topic = Json::memberText(item, "topic", QString());
    card.link = linkTo(AcademyLink::Screen::trainerSession, itemId(member(item, "id")), true);
    return card;
}

QList<OverviewSection> AcademyOverview::sections() const
{
    QList<OverviewSection> sections;
    if (roles.participant) {
        sections.append({OverviewSection::Kind::trainings, QStringLiteral("Training Saya"),
                         QStringLiteral("Belum ada training yang terdaftar."), false});
        sections.append({OverviewSection::Kind::tasks, QStringLiteral("Tugas Academy"),
                         QStringLiteral("Belum ada quiz atau praktik yang perlu dipantau."), false});
    }
    if (roles.trainer) {
        // The gap is wanted only when the participant sections stand above; for a trainer who is
        // no participant this section comes first.
        sections.append({OverviewSection::Kind::teaching, QStringLiteral("Jadwal Mengajar Saya"),
                         QStringLiteral("Belum ada jadwal mengajar yang aktif."), roles.participant});
    }
    return sections;
}

QString AcademyOverview::noRoleMessage() const
{
    // An evaluator alone gets an empty message here and no sections either, since any() counts
    // that role while sections() does not.
    if (roles.any()) {
        return {};
    }
    return QStringLiteral("Akun ini belum terdaftar sebagai peserta, trainer, atau penilai di Academy.");
}

AcademyOverview AcademyOverview::fromData(const QJsonObject& data)
{
    AcademyOverview overview;
    overview.roles = AcademyRoles::fromCapabilities(Json::object(member(data, "capabilities")));
    // The lists are filled whatever the roles say; sections() decides which of them have a place
    // on the page.
    for (const QJsonObject& item : Json::mapList(member(data, "trainings"))) {
        overview.trainings.append(TrainingCard::fromItem(item));
    }
    for (const QJsonObject& item : Json::mapList(member(data, "tasks"))) {
        overview.tasks.append(TaskCard::fromItem(item));
    }
    for (const QJsonObject& item : Json::mapList(member(data, "trainer_sessions"))) {
        overview.teaching.append(TeachingCard::fromItem(item));
    }
    return overview;
}

} // namespace AcademyRecords
