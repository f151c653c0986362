// What the academy overview shows: the user's academy roles, trainings, tasks and teaching schedule.
#pragma once

#include "tone.h"

#include <QList>
#include <QString>

#include <optional>

class QJsonObject;
class QJsonValue;

namespace AcademyRecords {

// A number over its label, as the academy's summary tiles show it.
struct AcademyMetric
{
    QString value;
    QString label;
    bool operator==(const AcademyMetric&) const = default;
};

// Which academy screen a card opens, with which id, and whether the overview reloads once it is closed.
struct AcademyLink
{
    enum class Screen
    {
        none,
        trainingDetail, // a batch id
        quiz,           // a class session id
        trainerSession, // a class session id
    };
    Screen screen = Screen::none;
    qint64 id = 0;
    bool reloadsOnReturn = false;

    bool opens() const { return screen != Screen::none; }
    bool operator==(const AcademyLink&) const = default;
};

// A member's text as a whole number, when it is one; the ids of academy items are read so.
std::optional<qint64> itemId(const QJsonValue& value);

// The capabilities member of the overview: only the JSON value true counts.
struct AcademyRoles
{
    bool participant = false;
    bool trainer = false;
    bool evaluator = false;

    bool any() const { return participant || trainer || evaluator; }
    static AcademyRoles fromCapabilities(const QJsonObject& capabilities);
};

// One card of "Training Saya".
struct TrainingCard
{
    QString title;
    QString dates;
    // The bar's fill, 0 to 100.
    int progressPercent = 0;
    QString statusLabel;
    Tone statusTone = Tone::info;
    AcademyLink link;

    static TrainingCard fromItem(const QJsonObject& item);
};

// One card of "Tugas Academy": a quiz or a practical task.
struct TaskCard
{
    bool isQuiz = false; // the quiz icon, else the assignment icon
    QString title;
    QString trainingTitle;
    QString statusLabel;
    Tone tone = Tone::warning;
    AcademyLink link;

    static TaskCard fromItem(const QJsonObject& item);
};

// One card of "Jadwal Mengajar Saya".
struct TeachingCard
{
    QString trainingTitle;
    QString schedule;
    QString topic; // empty: no line
    AcademyLink link;

    static TeachingCard fromItem(const QJsonObject& item);
};

// A section below the header, in the order shown.
struct OverviewSection
{
    enum class Kind
    {
        trainings,
        tasks,
        teaching,
    };
    Kind kind = Kind::trainings;
    QString title;
    QString emptyText; // shown in place of the cards when there are none
    bool gapBefore = false;
    bool operator==(const OverviewSection&) const = default;
};

// The whole overview page below its header.
struct AcademyOverview
{
    AcademyRoles roles;
    QList<TrainingCard> trainings;
    QList<TaskCard> tasks;
    QList<TeachingCard> teaching;

    // The sections the roles give; an evaluator alone has none.
    QList<OverviewSection> sections() const;
    // "Akun ini belum terdaftar ..." for an account without an academy role; empty otherwise.
    QString noRoleMessage() const;

    // From the "data" object of the academy overview.
    static AcademyOverview fromData(const QJsonObject& data);
};

} // namespace AcademyRecords
