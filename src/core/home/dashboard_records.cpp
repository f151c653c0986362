/*
 * Turns the hub's dashboard JSON into HomeData and works out from it which of four dashboards a
 * user gets and what stands on it. HomeData::fromDashboard does the reading once, through small
 * lenient readers that replace missing values with display texts. Control then runs from
 * dashboardKind, which weighs the data and the user, to homeSections, dashboardPlan,
 * academyMetrics and latestNotice, which take the chosen kind. The functions keep no state between
 * calls, so the result depends on the arguments alone. The order of the tests in dashboardKind and
 * greetingLine has to match, or the greeting would suit another dashboard.
 */
#include "home/dashboard_records.h"

#include "home/dashboard_rules.h"
#include "json_reader.h"

#include <QJsonObject>
#include <QSet>

namespace DashboardRecords {

namespace {

QJsonValue member(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key));
}

// The default fallback "-" is meant for display. Callers that compare the value or treat it as
// absent pass an empty QString instead, so that the dash is not taken for data.
QString text(const QJsonObject& object, const char* key, const QString& fallback = QStringLiteral("-"))
{
    return Json::text(member(object, key), fallback);
}

qint64 count(const QJsonObject& object, const char* key)
{
    return Dashboard::summaryInt(object, QLatin1String(key));
}

QList<QJsonObject> list(const QJsonObject& object, const char* key)
{
    return Json::mapList(member(object, key));
}

SummaryCounts summaryCounts(const QJsonObject& summary)
{
    SummaryCounts counts;
    counts.hasHelpdeskApproval = Json::isTrue(member(summary, "has_helpdesk_approval"));
    counts.needAction = count(summary, "need_action");
    counts.activeRequests = count(summary, "active_requests");
    counts.newInfo = count(summary, "new_info");
    counts.activeApps = count(summary, "active_apps");
    return counts;
}

RequestPreview requestPreview(const QJsonObject& request)
{
    RequestPreview preview;
    preview.id = Json::lenientInt(member(request, "id"));
    preview.typeLabel = text(request, "type_label");
    preview.ticket = text(request, "ticket_no");
    preview.statusLabel = text(request, "status_label");
    // The tone comes from the whole request object, not from the label read above, so changing
    // that label's fallback leaves the colour as it was.
    preview.tone = Dashboard::requestStatusTone(request);
    return preview;
}

ApprovalTask approvalTask(const QJsonObject& request)
{
    ApprovalTask task;
    task.id = Json::lenientInt(member(request, "id"));
    task.typeLabel = text(request, "type_label", QStringLiteral("Pengajuan"));
    task.ticket = text(request, "ticket_no");
    task.branch = text(request, "branch_name");
    // Three steps: the hub's label, else the raw "status", else "Menunggu". textForm returns an
    // optional, which lets a missing label fall through to the raw status instead of becoming "-".
    task.status =
        Json::textForm(member(request, "status_label")).value_or(text(request, "status", QStringLiteral("Menunggu")));
    return task;
}

RequestBreakdown requestBreakdown(const QList<QJsonObject>& types)
{
    RequestBreakdown breakdown;
    for (const QJsonObject& type : types) {
        // "count" is read twice: as a number for the total and the filter, and as text for the
        // row, which shows it as the hub wrote it. Counts of 2, 0 and 3 give a total of 5 and two
        // rows.
        const qint64 active = count(type, "count");
        breakdown.total += active;
        if (active > 0) {
            breakdown.rows.append({text(type, "label"), text(type, "count", QStringLiteral("0"))});
        }
    }
    return breakdown;
}

// Picks one meeting to feature but counts the upcoming ones over the whole list. For a past
// meeting followed by two upcoming ones, the second entry is featured and the status line begins
// "2 meeting akan datang".
std::optional<MeetingSection> meetingSection(const QList<QJsonObject>& meetings)
{
    if (meetings.isEmpty()) {
        return std::nullopt;
    }
    // Points into the caller's list, which stays unchanged for the whole function, so no meeting
    // is copied while searching.
    const QJsonObject* featured = nullptr;
    qint64 upcoming = 0;
    for (const QJsonObject& meeting : meetings) {
        if (text(meeting, "status_key", QString()) == QLatin1String("upcoming")) {
            // Keeps the first match. The loop still runs to the end because the count needs the
            // later ones too.
            featured = featured ? featured : &meeting;
            ++upcoming;
        }
    }
    // Without an upcoming meeting the first one stands in. The early return for an empty list is
    // what makes first() valid here.
    if (!featured) {
        featured = &meetings.first();
    }
    MeetingSection section;
    section.title = text(*featured, "title", QStringLiteral("Meeting"));
    section.dateLine = HomeText::dateLabel(member(*featured, "date")) + QStringLiteral(" \u2022 ") +
                       text(*featured, "start_time") + QStringLiteral(" - ") + text(*featured, "end_time");
    section.room = text(*featured, "room");
    section.upcomingCount = upcoming;
    section.statusLine = upcoming == 0 ? QStringLiteral("History meeting")
                                       : QString::number(upcoming) + QStringLiteral(" meeting akan datang");
    // Concerns the featured meeting only; minutes of other meetings in the list do not add the
    // note.
    if (Json::isTrue(member(*featured, "mom_available"))) {
        section.statusLine += QStringLiteral(" \u2022 MoM tersedia");
    }
    return section;
}

// Tries the most specific screen first. A trainer's session without a readable id falls through to
// its batch, and with no batch either the default target remains: the overview with id 0.
AcademyTarget academyTarget(const QJsonObject& session)
{
    const auto id = Json::lenientInt(member(session, "id"));
    if (text(session, "source_role", QString()) == QLatin1String("trainer") && id) {
        return {AcademyTarget::Screen::trainerSession, *id};
    }
    if (const auto batch = Json::lenientInt(member(session, "batch_id"))) {
        return {AcademyTarget::Screen::trainingDetail, *batch};
    }
    return {};
}

UpcomingSession upcomingSession(const QJsonObject& session)
{
    UpcomingSession upcoming;
    upcoming.title = text(session, "training_title", QStringLiteral("Training Academy"));
    // Kept as raw text next to the formatted label, because relativeLabel needs the date itself.
    // The empty fallback keeps a missing date from arriving there as "-".
    upcoming.sessionDate = text(session, "session_date", QString());
    upcoming.dateLabel = HomeText::dateLabel(QJsonValue(upcoming.sessionDate));
    upcoming.classTime = HomeText::homeClassTime(text(session, "start_time"));
    upcoming.dateLine = upcoming.dateLabel + QStringLiteral(" \u2022 ") + upcoming.classTime;
    // The room wins, then "room_branch", then the fixed text. As with the approval status, the
    // optional lets a missing room reach the next choice.
    upcoming.place = Json::textForm(member(session, "room"))
                         .value_or(text(session, "room_branch", QStringLiteral("Lokasi belum ditentukan")));
    upcoming.target = academyTarget(session);
    return upcoming;
}

AcademyTask academyTask(const QJsonObject& task)
{
    AcademyTask result;
    result.quiz = text(task, "type", QString()) == QLatin1String("quiz");
    result.completed = Json::isTrue(member(task, "is_completed"));
    // Title and status stay optional here because the task list and the notification card fill a
    // gap with different texts; a fallback set at this point would reach both.
    result.title = Json::textForm(member(task, "title"));
    result.statusLabel = Json::textForm(member(task, "status_label"));
    return result;
}

AcademyCounts academyCounts(const QJsonObject& academy)
{
    // Roles come from "capabilities" and numbers from the academy's own "summary", which is a
    // different object from the top-level summary that summaryCounts reads.
    const QJsonObject capabilities = Json::object(member(academy, "capabilities"));
    const QJsonObject summary = Json::object(member(academy, "summary"));
    AcademyCounts counts;
    counts.participant = Json::isTrue(member(capabilities, "participant"));
    counts.trainer = Json::isTrue(member(capabilities, "trainer"));
    counts.activeTrainings = count(summary, "active_training_count");
    counts.pendingQuizzes = count(summary, "pending_quiz_count");
    counts.pendingPracticals = count(summary, "pending_practical_count");
    counts.todaySessions = count(summary, "today_session_count");
    counts.trainerUpcoming = count(summary, "trainer_upcoming_count");
    return counts;
}

// Gives one record per object in the hub's order and drops none, so a request without a usable id
// still gets its card. Record cannot be deduced from the arguments and has to be named at the
// call.
template<typename Record, typename Reader>
QList<Record> records(const QList<QJsonObject>& objects, Reader reader)
{
    QList<Record> result;
    result.reserve(objects.size());
    for (const QJsonObject& object : objects) {
        result.append(reader(object));
    }
    return result;
}

// Shared by dashboardKind and greetingLine, so both draw the line between a trainer and a trainer
// who also takes part in the same place.
bool trainerOnly(const AcademyCounts& academy)
{
    return academy.trainer && !academy.participant;
}

// The caption follows the value even while loading, when the value itself shows "-". For the quiz
// card, 0 gives "Tidak ada tugas" and 2 gives "Belum dikerjakan".
MetricCard metric(const QString& label, qint64 value, bool loading, const char* none, const char* some, Icon icon,
                  Tone tone)
{
    return {loading ? QStringLiteral("-") : QString::number(value), label, QString::fromUtf8(value < 1 ? none : some),
            icon, tone};
}

} // namespace

// Only the values depend on loading; labels, icons, tones and tabs are fixed, so the grid keeps
// its four cards and their order while data is on its way.
QList<SummaryCard> summaryCards(const SummaryCounts& counts, bool loading)
{
    const auto value = [loading](qint64 number) { return loading ? QStringLiteral("-") : QString::number(number); };
    return {
        {QStringLiteral("Approval Menunggu"), value(counts.needAction), Icon::verified, Tone::danger,
         ShellTab::Activity},
        {QStringLiteral("Pengajuan Aktif"), value(counts.activeRequests), Icon::clock, Tone::warning,
         ShellTab::Activity},
        {QStringLiteral("Info Baru"), value(counts.newInfo), Icon::megaphone, Tone::success, ShellTab::Info},
        {QStringLiteral("Aplikasi Aktif"), value(counts.activeApps), Icon::appsGrid, Tone::info, ShellTab::Apps},
    };
}

// Computed on each call from the day passed in, not stored with the record, since "Besok" would be
// wrong once the day changes.
QString UpcomingSession::relativeLabel(const QDate& today) const
{
    return HomeText::relativeLabel(QJsonValue(sessionDate), today);
}

Icon AcademyTask::icon() const
{
    return quiz ? Icon::help : Icon::checkCircle;
}

Tone AcademyTask::tone() const
{
    return completed ? Tone::success : Tone::warning;
}

QString AcademyTask::listTitle() const
{
    return title.value_or(QStringLiteral("-"));
}

QString AcademyTask::listStatus() const
{
    return statusLabel.value_or(QStringLiteral("-"));
}

QString AcademyTask::cardTitle() const
{
    return title.value_or(QStringLiteral("Tugas Academy"));
}

QString AcademyTask::cardStatus() const
{
    return statusLabel.value_or(QStringLiteral("Perlu diperiksa"));
}

// Nothing here sorts the sessions: the featured one is the first in the order the hub sent.
std::optional<UpcomingSession> HomeData::featuredSession() const
{
    if (upcomingSessions.isEmpty()) {
        return std::nullopt;
    }
    return upcomingSessions.first();
}

// The applications come as a separate argument because the reply may carry none, in which case the
// caller has to get them elsewhere; dashboardApps tells which case it is.
HomeData HomeData::fromDashboard(const QJsonObject& data, const QList<QJsonObject>& apps)
{
    const QJsonObject academy = Json::object(member(data, "academy"));
    HomeData home;
    // The qualifier is needed: inside this member function a plain quickApps would name the field
    // of HomeData, not the free function.
    home.quickApps = DashboardRecords::quickApps(apps);
    const QJsonObject summary = Json::object(member(data, "summary"));
    home.summary = summaryCounts(summary);
    // Tests for the object's presence, not its numbers. A summary whose counts are all zero still
    // makes this true, so isBlank does not mistake a quiet day for a first load.
    home.hasSummary = !summary.isEmpty();
    home.announcements = NotificationRecords::managementInfoItems(list(data, "announcements"));
    home.recentRequests = records<RequestPreview>(list(data, "recent_requests"), requestPreview);
    home.activeByType = requestBreakdown(list(data, "active_by_type"));
    home.needActionRequests = records<ApprovalTask>(list(data, "need_action_requests"), approvalTask);
    home.academy = academyCounts(academy);
    home.upcomingSessions = records<UpcomingSession>(list(academy, "upcoming_sessions"), upcomingSession);
    home.academyTasks = records<AcademyTask>(list(academy, "tasks"), academyTask);
    // Meetings are read from the academy object, not from the top level of the reply.
    home.meeting = meetingSection(list(academy, "meetings"));
    return home;
}

QList<QJsonObject> dashboardApps(const QJsonObject& data)
{
    return list(data, "apps");
}

// Chooses at most four cards. From applications "helpdesk", "other" and "pit", in that order, the
// result is "pit" then "helpdesk".
QList<AppRecords::AppCard> quickApps(const QList<QJsonObject>& apps)
{
    static const char* const preferred[] = {"pit", "kasbon-product", "tracking-pengajuan", "helpdesk",
                                            "info-manajemen"};
    QList<QJsonObject> chosen;
    for (const char* slug : preferred) {
        // The slugs form the outer loop, so cards follow the preferred order whatever the order of
        // the list. The break takes the first application with a slug, so a duplicate does not use
        // up a second place.
        for (const QJsonObject& app : apps) {
            if (Json::textForm(member(app, "slug")) == QLatin1String(slug)) {
                chosen.append(app);
                break;
            }
        }
    }
    // The fallback is all or nothing: a single preferred match gives a single card, and the rest
    // is not filled up with other applications.
    if (chosen.isEmpty()) {
        chosen = apps;
    }
    QList<AppRecords::AppCard> cards;
    // When all five preferred applications exist, the cut drops "info-manajemen", the last of
    // them. With fewer than four entries mid returns what there is.
    for (const QJsonObject& app : chosen.mid(0, 4)) {
        AppRecords::AppCard card;
        card.launch = AppRecords::appLaunch(app);
        card.name = text(app, "name");
        card.description = text(app, "description", QString());
        card.category = AppRecords::appCategoryLabel(app);
        card.icon = Dashboard::mapIcon(member(app, "icon"));
        card.color = Dashboard::parseColor(member(app, "color"));
        cards.append(card);
    }
    return cards;
}

DashboardPlan dashboardPlan(DashboardKind kind)
{
    // Each case sets only what its dashboard uses; the other titles stay empty and the other
    // lengths 0. The trainer's previewCount of 0 comes about this way.
    DashboardPlan plan;
    switch (kind) {
    case DashboardKind::staff:
        plan.summaryTitle = QStringLiteral("Ringkasan Aktivitas");
        plan.breakdownTitle = QStringLiteral("Pengajuan Aktif");
        plan.breakdownEmptyText = QStringLiteral("Belum ada pengajuan aktif.");
        plan.previewCount = 3;
        break;
    case DashboardKind::leader:
        plan.summaryTitle = QStringLiteral("Ringkasan Hari Ini");
        plan.breakdownTitle = QStringLiteral("Monitoring Pengajuan");
        plan.breakdownEmptyText = QStringLiteral("Belum ada pengajuan aktif yang dimonitor.");
        plan.previewCount = 3;
        plan.approvalCount = 4;
        break;
    case DashboardKind::trainee:
        plan.sessionTitle = QStringLiteral("Training Mendatang");
        plan.sessionEmptyText = QStringLiteral("Belum ada jadwal training mendatang.");
        plan.previewCount = 2;
        plan.taskPreviewCount = 3;
        break;
    case DashboardKind::trainer:
        plan.sessionTitle = QStringLiteral("Jadwal Mengajar Saya");
        plan.sessionEmptyText = QStringLiteral("Belum ada jadwal mengajar mendatang.");
        break;
    }
    return plan;
}

// Builds the part that differs by kind in the switch, then appends the common tail: management
// info for staff and leader, the meeting if there is one, and quick access last.
QList<HomeSection> homeSections(DashboardKind kind, const HomeData& data)
{
    const DashboardPlan plan = dashboardPlan(kind);
    const QString all = QStringLiteral("Lihat Semua");
    const HomeSection myRequests{
        QStringLiteral("Pengajuan Saya"), all, HomeLink::activityTab, {SectionBody::requestPreviews}};
    const HomeSection latest{QStringLiteral("Notifikasi Terbaru"), all, HomeLink::infoTab, {SectionBody::latestNotice}};
    // For staff and leader the plan has no session title, so this section would have no header
    // there; only the trainee and trainer cases use it.
    const HomeSection featured{plan.sessionTitle, all, HomeLink::academy, {SectionBody::featuredSession}};
    QList<HomeSection> sections;
    switch (kind) {
    case DashboardKind::staff:
        sections = {{plan.summaryTitle, all, HomeLink::activityTab, {SectionBody::summaryGrid}},
                    {{}, {}, HomeLink::none, {SectionBody::requestBreakdown}},
                    myRequests};
        break;
    case DashboardKind::leader:
        sections = {{plan.summaryTitle, all, HomeLink::activityTab, {SectionBody::summaryGrid}},
                    {QStringLiteral("Tugas Approval"), all, HomeLink::activityTab, {SectionBody::approvalTasks}},
                    {{}, {}, HomeLink::none, {SectionBody::requestBreakdown}},
                    myRequests};
        break;
    // The braces give tasks a scope of its own. Without them the jump to the trainer case would
    // cross its initialization, which C++ does not allow.
    case DashboardKind::trainee: {
        HomeSection tasks{QStringLiteral("Tugas Academy"), all, HomeLink::academy, {SectionBody::academyMetrics}};
        // Without tasks only the preview goes; the section keeps its header and metrics.
        if (!data.academyTasks.isEmpty()) {
            tasks.bodies.append(SectionBody::academyTaskPreview);
        }
        sections = {featured, tasks, latest, myRequests};
        break;
    }
    case DashboardKind::trainer:
        sections = {featured,
                    {QStringLiteral("Ringkasan Mengajar"),
                     QStringLiteral("Buka Academy"),
                     HomeLink::academy,
                     {SectionBody::academyMetrics}},
                    latest};
        break;
    }
    if (kind == DashboardKind::staff || kind == DashboardKind::leader) {
        // The section itself stays without announcements. Text and link are switched together, so
        // the header does not show an action that leads nowhere.
        const bool announced = !data.announcements.isEmpty();
        sections.append({QStringLiteral("Info Manajemen Terbaru"),
                         announced ? all : QString(),
                         announced ? HomeLink::infoTab : HomeLink::none,
                         {SectionBody::managementInfo}});
    }
    if (data.meeting) {
        sections.append({QStringLiteral("Meeting Saya"), all, HomeLink::meetings, {SectionBody::meeting}});
    }
    sections.append({QStringLiteral("Akses Cepat"), all, HomeLink::appsTab, {SectionBody::quickApps}});
    return sections;
}

std::optional<ShellTab> tabOf(HomeLink link)
{
    switch (link) {
    case HomeLink::activityTab:
        return ShellTab::Activity;
    case HomeLink::infoTab:
        return ShellTab::Info;
    case HomeLink::appsTab:
        return ShellTab::Apps;
    // Covers none, academy and meetings. A new link that selects a tab needs its own case, since
    // it would otherwise end up here and give nothing without a compiler warning.
    default:
        return std::nullopt;
    }
}

// activeTrainings gets no card here; it counts in hasRealTraineeActivity instead.
QList<MetricCard> academyMetrics(const AcademyCounts& counts, DashboardKind kind, bool loading)
{
    if (kind == DashboardKind::trainee) {
        return {
            metric(QStringLiteral("Quiz"), counts.pendingQuizzes, loading, "Tidak ada tugas", "Belum dikerjakan",
                   Icon::help, Tone::success),
            metric(QStringLiteral("Praktik"), counts.pendingPracticals, loading, "Tidak ada tugas", "Menunggu nilai",
                   Icon::checkCircle, Tone::warning),
            metric(QStringLiteral("Kehadiran"), counts.todaySessions, loading, "Tidak ada jadwal", "Jadwal hari ini",
                   Icon::account, Tone::info),
        };
    }
    if (kind == DashboardKind::trainer) {
        return {
            metric(QStringLiteral("Hari Ini"), counts.todaySessions, loading, "Tidak ada jadwal", "Jadwal mengajar",
                   Icon::calendar, Tone::info),
            metric(QStringLiteral("Mendatang"), counts.trainerUpcoming, loading, "Belum ada kelas", "Kelas berikutnya",
                   Icon::calendar, Tone::success),
        };
    }
    return {};
}

LatestNotice latestNotice(const HomeData& data, DashboardKind kind)
{
    LatestNotice notice;
    notice.emptyText = QStringLiteral("Belum ada notifikasi terbaru.");
    // An announcement wins for any kind, even when a trainee has open tasks. A trainer without
    // announcements keeps Kind::none and the empty text, whatever tasks the data holds.
    if (!data.announcements.isEmpty()) {
        notice.kind = LatestNotice::Kind::announcement;
        notice.announcement = data.announcements.first();
    } else if (kind == DashboardKind::trainee && !data.academyTasks.isEmpty()) {
        notice.kind = LatestNotice::Kind::academyTask;
        notice.task = data.academyTasks.first();
    }
    return notice;
}

bool isLeaderDashboard(const HomeData& data, const AppUser& user)
{
    // Work waiting for approval is enough on its own: a user without a leader role but with a
    // needAction of 1 gets the leader's dashboard.
    if (data.summary.hasHelpdeskApproval || data.summary.needAction > 0 || !data.needActionRequests.isEmpty() ||
        user.leaderByRole()) {
        return true;
    }
    // Reached only when neither the data nor leaderByRole settled it. Each role is normalized
    // before the lookup, so a new entry in leaderRoles has to be in normalized form to match.
    for (const QString& role : user.roles()) {
        if (AppUser::leaderRoles().contains(AppUser::normalizeRole(role))) {
            return true;
        }
    }
    return false;
}

bool hasRealTraineeActivity(const HomeData& data)
{
    return data.academy.participant || data.academy.activeTrainings > 0 || !data.upcomingSessions.isEmpty() ||
           !data.academyTasks.isEmpty();
}

// The order decides mixed cases. A trainer who does not take part stays a trainer even with
// approvals waiting; a participant with a needAction of 2 gets the leader's dashboard, not the
// trainee's.
DashboardKind dashboardKind(const HomeData& data, const AppUser& user)
{
    if (trainerOnly(data.academy)) {
        return DashboardKind::trainer;
    }
    const bool leader = isLeaderDashboard(data, user);
    if (!leader && hasRealTraineeActivity(data)) {
        return DashboardKind::trainee;
    }
    return leader ? DashboardKind::leader : DashboardKind::staff;
}

QString greeting(const AppUser& user)
{
    const QString name = user.name().trimmed();
    // Taking the first section relies on the trim above: with leading blanks it would be empty. "
    // First Last " gives "First".
    const QString first = name.isEmpty() ? QStringLiteral("User") : name.section(u' ', 0, 0);
    return QStringLiteral("Halo, ") + first + QStringLiteral(" \U0001F44B");
}

// Tests in the same order as dashboardKind: trainer, leader, then staff when there is no academy
// activity, which leaves the trainee for the last line. A change to one order has to be made in
// the other.
QString greetingLine(const HomeData& data, const AppUser& user)
{
    if (trainerOnly(data.academy)) {
        return QStringLiteral("Selamat mengajar, cek jadwal dan kehadiran peserta hari ini.");
    }
    if (isLeaderDashboard(data, user)) {
        return QStringLiteral("Selamat bekerja, berikut ringkasan tugas Anda hari ini.");
    }
    if (!hasRealTraineeActivity(data)) {
        return QStringLiteral("Selamat bekerja, semangat menjalani aktivitas hari ini!");
    }
    return QStringLiteral("Selamat belajar, semangat menyelesaikan training hari ini \U0001F4AA");
}

} // namespace DashboardRecords
