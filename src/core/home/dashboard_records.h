// What the home's four dashboards show, read leniently from the hub's dashboard, and which of them
// a user gets.
#pragma once

#include "app_user.h"
#include "apps/app_records.h"
#include "icon.h"
#include "notifications/notification_records.h"
#include "session/shell_rules.h"
#include "tone.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QJsonObject;

namespace DashboardRecords {

enum class DashboardKind
{
    staff,
    leader,
    trainee,
    trainer,
};

struct SummaryCounts
{
    bool hasHelpdeskApproval = false;
    qint64 needAction = 0;
    qint64 activeRequests = 0;
    qint64 newInfo = 0;
    qint64 activeApps = 0;
};

// One card of the summary grid; a tap selects its tab.
struct SummaryCard
{
    QString label;
    // "-" while the home loads.
    QString value;
    Icon icon = Icon::appsGrid;
    Tone tone = Tone::info;
    ShellTab target = ShellTab::Activity;
};

// "Approval Menunggu", "Pengajuan Aktif", "Info Baru", "Aplikasi Aktif".
QList<SummaryCard> summaryCards(const SummaryCounts& counts, bool loading);

// A recent request of the user.
struct RequestPreview
{
    // Nothing when "id" is no whole number: the card cannot be opened.
    std::optional<qint64> id;
    QString typeLabel;
    QString ticket;
    QString statusLabel;
    // success when done, danger when rejected, warning otherwise.
    Tone tone = Tone::warning;
};

// A request waiting for the leader's decision.
struct ApprovalTask
{
    std::optional<qint64> id;
    QString typeLabel;
    QString ticket;
    QString branch;
    // The status chip, always amber.
    QString status;
};

struct BreakdownRow
{
    QString label;
    // The count as the hub wrote it.
    QString count;
    bool operator==(const BreakdownRow&) const = default;
};

// The user's active requests by type: the badge's total and a row per type with something active.
struct RequestBreakdown
{
    qint64 total = 0;
    QList<BreakdownRow> rows;
};

// The meeting the home features: the first upcoming one, else the first.
struct MeetingSection
{
    QString title;
    QString dateLine;
    QString room;
    qint64 upcomingCount = 0;
    // "History meeting" or "2 meeting akan datang", with " • MoM tersedia" when the minutes are there.
    QString statusLine;
};

// What tapping an academy session opens.
struct AcademyTarget
{
    enum class Screen
    {
        trainerSession,
        trainingDetail,
        overview,
    };

    Screen screen = Screen::overview;
    // The class session or the training batch.
    qint64 id = 0;
};

struct UpcomingSession
{
    QString title;
    // "05 Mar 2025", the text itself when it is no date, "-" when missing.
    QString dateLabel;
    // "08:00 s/d selesai" or "-".
    QString classTime;
    // The date label, " • ", the class time.
    QString dateLine;
    QString place;
    AcademyTarget target;
    // "session_date" as the hub wrote it; empty when missing.
    QString sessionDate;

    // "Hari ini", "Besok", "5 hari lagi", or "Terjadwal" for no date.
    QString relativeLabel(const QDate& today) const;
};

struct AcademyTask
{
    bool quiz = false;
    bool completed = false;
    std::optional<QString> title;
    std::optional<QString> statusLabel;

    Icon icon() const;
    // success when completed, else warning.
    Tone tone() const;
    // In the task list, with "-" for what is missing.
    QString listTitle() const;
    QString listStatus() const;
    // On the latest-notification card: "Tugas Academy" and "Perlu diperiksa" for what is missing.
    QString cardTitle() const;
    QString cardStatus() const;
};

struct AcademyCounts
{
    bool participant = false;
    bool trainer = false;
    qint64 activeTrainings = 0;
    qint64 pendingQuizzes = 0;
    qint64 pendingPracticals = 0;
    qint64 todaySessions = 0;
    qint64 trainerUpcoming = 0;
};

struct MetricCard
{
    // "-" while the home loads.
    QString value;
    QString label;
    QString caption;
    Icon icon = Icon::info;
    Tone tone = Tone::info;
};

// The latest-notification section of the academy dashboards.
struct LatestNotice
{
    enum class Kind
    {
        announcement,
        academyTask,
        none,
    };

    Kind kind = Kind::none;
    NotificationRecords::ManagementInfoItem announcement;
    AcademyTask task;
    // "Belum ada notifikasi terbaru."
    QString emptyText;
};

// Everything the home shows of one dashboard reply.
struct HomeData
{
    // Up to four applications, preferred ones first.
    QList<AppRecords::AppCard> quickApps;
    SummaryCounts summary;
    QList<NotificationRecords::ManagementInfoItem> announcements;
    QList<RequestPreview> recentRequests;
    RequestBreakdown activeByType;
    QList<ApprovalTask> needActionRequests;
    AcademyCounts academy;
    QList<UpcomingSession> upcomingSessions;
    QList<AcademyTask> academyTasks;
    // Absent when the academy lists no meetings: the section is left out.
    std::optional<MeetingSection> meeting;

    // Whether the hub sent a summary object with anything in it.
    bool hasSummary = false;

    // The first upcoming session.
    std::optional<UpcomingSession> featuredSession() const;
    // Nothing to show yet, neither applications nor a summary: a load of such a home is a first load and
    // shows placeholders.
    bool isBlank() const { return quickApps.isEmpty() && !hasSummary; }

    // From the dashboard's "data" object and the applications to offer.
    static HomeData fromDashboard(const QJsonObject& data, const QList<QJsonObject>& apps);
};

// The dashboard's own applications; when there are none the home asks for the user's application list.
QList<QJsonObject> dashboardApps(const QJsonObject& data);
// The first of "pit", "kasbon-product", "tracking-pengajuan", "helpdesk", "info-manajemen", at most four;
// without any of them the first four applications.
QList<AppRecords::AppCard> quickApps(const QList<QJsonObject>& apps);

// The texts and list lengths that differ between the dashboards.
struct DashboardPlan
{
    QString summaryTitle;
    QString breakdownTitle;
    QString breakdownEmptyText;
    QString sessionTitle;
    QString sessionEmptyText;
    // How many recent requests the dashboard previews; none on the trainer's.
    int previewCount = 0;
    // How many requests needing action the leader's task list shows.
    int approvalCount = 0;
    // How many academy tasks the trainee's task preview shows.
    int taskPreviewCount = 0;
};

DashboardPlan dashboardPlan(DashboardKind kind);

// Where a section's action, or a card, leads.
enum class HomeLink
{
    none,
    activityTab,
    infoTab,
    appsTab,
    academy,
    meetings,
};

// What a section shows under its header.
enum class SectionBody
{
    summaryGrid,
    approvalTasks,
    requestBreakdown,
    requestPreviews,
    managementInfo,
    meeting,
    quickApps,
    featuredSession,
    academyMetrics,
    academyTaskPreview,
    latestNotice,
};

// One block of a dashboard: a header (none when the title is empty) over what it shows.
struct HomeSection
{
    QString title;
    // Empty when the header has no action.
    QString actionText;
    HomeLink action = HomeLink::none;
    QList<SectionBody> bodies;

    bool operator==(const HomeSection&) const = default;
};

// The blocks of a dashboard in reading order. The meeting block is left out when the academy lists no
// meetings, the trainee's task preview when there are no academy tasks, and the management info
// header's action when there are no announcements.
QList<HomeSection> homeSections(DashboardKind kind, const HomeData& data);

// The tab a link selects; nothing for links that open a screen.
std::optional<ShellTab> tabOf(HomeLink link);

// Three cards on the trainee's dashboard, two on the trainer's, none elsewhere.
QList<MetricCard> academyMetrics(const AcademyCounts& counts, DashboardKind kind, bool loading);
// The first announcement; on the trainee's dashboard else the first academy task.
LatestNotice latestNotice(const HomeData& data, DashboardKind kind);

bool isLeaderDashboard(const HomeData& data, const AppUser& user);
bool hasRealTraineeActivity(const HomeData& data);
// Trainer when a trainer who does not take part, else trainee for academy activity of a non-leader, else
// leader, else staff.
DashboardKind dashboardKind(const HomeData& data, const AppUser& user);

// "Halo, " with the first word of the name ("User" for none) and " 👋".
QString greeting(const AppUser& user);
QString greetingLine(const HomeData& data, const AppUser& user);

} // namespace DashboardRecords
