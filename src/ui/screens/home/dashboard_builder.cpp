/*
 * Turns the dashboard records into the widgets of the home screen. sections() asks homeSections()
 * which sections to show for the kind of view, gives each an optional header, and has body() pick
 * the builder for each part. The builders only read the view and copy what they need into cards;
 * taps go out through the callbacks in Actions, which are copied as well because the cards outlive
 * the call. How many rows appear comes from dashboardPlan(), so limits are not set here.
 */
#include "screens/home/dashboard_builder.h"

#include "kit/app_style.h"
#include "kit/responsive_grid.h"
#include "kit/section_header.h"
#include "kit/spacing.h"
#include "kit/state_card.h"
#include "kit/tone_colors.h"
#include "screens/home/home_item_card.h"
#include "screens/home/home_metric_card.h"
#include "screens/home/request_breakdown_card.h"
#include "screens/home/summary_grid.h"
#include "screens/home/task_list_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace DashboardRecords;

namespace DashboardBuilder {

namespace {

// A loading card as tall as the cards it stands for.
QWidget* loadingCard()
{
    StateCard* card = StateCard::loading();
    card->setMinimumHeight(130);
    return card;
}

QWidget* emptyCard(const QString& text)
{
    return StateCard::empty(text);
}

// A link that belongs to a shell tab selects that tab; only then are the two academy and meetings
// pages considered. Any other link does nothing, so a new target without a tab needs a branch
// here.
void follow(const Actions& actions, HomeLink link)
{
    if (const auto tab = tabOf(link)) {
        actions.selectTab(*tab);
    } else if (link == HomeLink::academy) {
        actions.openAcademy();
    } else if (link == HomeLink::meetings) {
        actions.openMeetings();
    }
}

// Returns the card it was given, so a builder can connect and return or add it in one expression.
// The card is both sender and context, which ends the connection with the card. It has to be a
// TappableCard.
template<typename Card, typename Action>
Card* onTap(Card* card, Action action)
{
    QObject::connect(card, &TappableCard::clicked, card, action);
    return card;
}

QWidget* announcementCard(const NotificationRecords::ManagementInfoItem& item, const Actions& actions)
{
    const QColor color = ToneColors::color(item.categoryTone);
    auto* card = new HomeItemCard(Icon::megaphone, color, item.title);
    card->setObjectName(QStringLiteral("announcementCard"));
    card->setOverline(item.category, color);
    if (!item.body.isEmpty()) {
        card->addLine(item.body, AppStyle::Role::secondary);
    }
    // Copies the callback, as actions is a reference that need not exist any more when the card is
    // tapped. The tap opens the info tab as a whole and not this one announcement.
    return onTap(card, [select = actions.selectTab] { select(ShellTab::Info); });
}

QWidget* approvals(const View& view, const Actions& actions)
{
    if (view.loading) {
        return loadingCard();
    }
    // mid() stops at the end of the list: with a limit of 3, five tasks give three rows and two
    // tasks give two. The emptiness check comes after the cut, so a limit of 0 shows the empty
    // card too.
    const QList<ApprovalTask> tasks = view.data->needActionRequests.mid(0, dashboardPlan(view.kind).approvalCount);
    if (tasks.isEmpty()) {
        return emptyCard(QStringLiteral("Tidak ada approval yang menunggu tindakan."));
    }
    auto* list = new TaskListCard;
    list->setObjectName(QStringLiteral("approvalTaskList"));
    // Filled in step with the rows, so the index of a row is also the index of its id. Tasks
    // without an id need their empty entry, or the rows after them would open the wrong request.
    QList<std::optional<qint64>> ids;
    for (const ApprovalTask& task : tasks) {
        list->addRow({Icon::verified, Tone::danger, task.typeLabel, {task.ticket, task.branch}, task.status});
        ids.append(task.id);
    }
    QObject::connect(list, &TaskListCard::rowActivated, list, [ids, open = actions.openRequest](int row) {
        // value() returns an empty optional for an index outside the list, so such a row, like a
        // task without an id, opens nothing.
        if (ids.value(row)) {
            open(*ids.value(row));
        }
    });
    return list;
}

QWidget* requestPreviews(const View& view, const Actions& actions)
{
    if (view.loading) {
        return loadingCard();
    }
    if (view.data->recentRequests.isEmpty()) {
        return emptyCard(QStringLiteral("Belum ada pengajuan terbaru."));
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("requestPreviews"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    for (const RequestPreview& request : view.data->recentRequests.mid(0, dashboardPlan(view.kind).previewCount)) {
        const QColor color = ToneColors::color(request.tone);
        auto* card = new HomeItemCard(Icon::assignment, color, request.typeLabel, box);
        card->setObjectName(QStringLiteral("requestPreviewCard"));
        card->addLine(request.ticket, AppStyle::Role::secondary);
        card->setTrailingBadge(request.statusLabel, color);
        // The id is captured by value because request refers into a temporary list that is gone
        // once the loop ends. A preview without an id still shows as a card, but tapping it does
        // nothing.
        onTap(card, [id = request.id, open = actions.openRequest] {
            if (id) {
                open(*id);
            }
        });
        layout->addWidget(card);
    }
    return box;
}

QWidget* managementInfo(const View& view, const Actions& actions)
{
    if (view.loading) {
        return loadingCard();
    }
    if (view.data->announcements.isEmpty()) {
        return emptyCard(QStringLiteral("Belum ada info manajemen aktif."));
    }
    // Only the first announcement is shown, so the order of the list decides which one it is.
    return announcementCard(view.data->announcements.first(), actions);
}

QWidget* meeting(const View& view, const Actions& actions)
{
    // Needs a meeting to be present in the data: there is no loading or empty card here as in the
    // neighbouring builders, so this body may only be asked for when there is one.
    const MeetingSection& shown = *view.data->meeting;
    auto* card = new HomeItemCard(Icon::groups, ToneColors::color(Tone::info), shown.title);
    card->setObjectName(QStringLiteral("meetingHomeCard"));
    card->addLine(shown.dateLine, AppStyle::Role::secondary);
    card->addLine(shown.room, AppStyle::Role::secondary);
    card->addLine(shown.statusLine, AppStyle::Role::caption);
    return onTap(card, actions.openMeetings);
}

QWidget* quickApps(const View& view, const Actions& actions)
{
    if (view.loading) {
        return loadingCard();
    }
    if (view.data->quickApps.isEmpty()) {
        return emptyCard(QStringLiteral("Belum ada aplikasi yang bisa ditampilkan."));
    }
    auto* grid = new ResponsiveGrid({{0, 2}}, Spacing::item);
    grid->setObjectName(QStringLiteral("quickApps"));
    for (const AppRecords::AppCard& app : view.data->quickApps) {
        // fromRgba() keeps the alpha part of the stored colour, which the QColor constructor
        // taking a QRgb would ignore.
        auto* card = new HomeItemCard(app.icon, QColor::fromRgba(app.color), app.name);
        card->setObjectName(QStringLiteral("quickAppCard"));
        if (!app.description.isEmpty()) {
            card->addLine(app.description, AppStyle::Role::caption);
        }
        grid->addWidget(onTap(card, [launch = app.launch, open = actions.launchApp] { open(launch); }));
    }
    return grid;
}

QWidget* featuredSession(const View& view, const Actions& actions)
{
    if (view.loading) {
        return loadingCard();
    }
    const std::optional<UpcomingSession> session = view.data->featuredSession();
    if (!session) {
        return emptyCard(dashboardPlan(view.kind).sessionEmptyText);
    }
    const QColor color = ToneColors::color(Tone::info);
    auto* card = new HomeItemCard(Icon::calendar, color, session->title);
    card->setObjectName(QStringLiteral("upcomingTrainingCard"));
    card->addLine(session->dateLine, AppStyle::Role::secondary);
    card->addLine(session->place, AppStyle::Role::secondary);
    // The label is worked out from view.today when the card is built, so it does not move on with
    // the date until the sections are built again.
    card->setTrailingBadge(session->relativeLabel(view.today), color);
    return onTap(card, [target = session->target, open = actions.openAcademyItem] { open(target); });
}

QWidget* academyMetrics(const View& view, const Actions& actions)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("academyMetrics"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::item);
    // The namespace has to be spelled out, since the plain name would find the function being
    // defined here. The loading flag is passed on instead of returning a loading card, so the row
    // is built from metric cards in both states.
    for (const DashboardRecords::MetricCard& metric :
         DashboardRecords::academyMetrics(view.data->academy, view.kind, view.loading)) {
        auto* card = new HomeMetricCard(HomeMetricCard::Shape::stacked, metric.value, metric.label, metric.caption,
                                        metric.icon, metric.tone, row);
        // The same stretch for each card shares the row's width evenly between them.
        layout->addWidget(onTap(card, actions.openAcademy), 1);
    }
    return row;
}

QWidget* taskPreview(const View& view, const Actions& actions)
{
    auto* list = new TaskListCard(QStringLiteral("Tugas Academy"));
    list->setObjectName(QStringLiteral("academyTaskPreview"));
    for (const AcademyTask& task : view.data->academyTasks.mid(0, dashboardPlan(view.kind).taskPreviewCount)) {
        list->addRow({task.icon(), task.tone(), task.listTitle(), {task.listStatus()}, QString()});
    }
    // The row number is dropped: a tap on any row opens the academy page and not the single task.
    QObject::connect(list, &TaskListCard::rowActivated, list, [open = actions.openAcademy] { open(); });
    return list;
}

QWidget* latest(const View& view, const Actions& actions)
{
    // latestNotice() makes the choice between an announcement, an academy task and nothing, and
    // also supplies the text for the last case, so the switch only has to draw the result.
    const LatestNotice notice = latestNotice(*view.data, view.kind);
    switch (notice.kind) {
    case LatestNotice::Kind::announcement:
        return announcementCard(notice.announcement, actions);
    case LatestNotice::Kind::academyTask: {
        const QColor color = ToneColors::color(Tone::info);
        auto* card = new HomeItemCard(Icon::school, color, notice.task.cardTitle());
        card->setObjectName(QStringLiteral("academyNotificationCard"));
        card->setOverline(QStringLiteral("Academy"), color);
        card->addLine(notice.task.cardStatus(), AppStyle::Role::secondary);
        return onTap(card, actions.openAcademy);
    }
    // Leaves the switch for the empty card below, which also catches a kind that has no case.
    case LatestNotice::Kind::none:
        break;
    }
    return emptyCard(notice.emptyText);
}

QWidget* body(SectionBody body, const View& view, const Actions& actions)
{
    const DashboardPlan plan = dashboardPlan(view.kind);
    switch (body) {
    case SectionBody::summaryGrid:
        // The grid and the breakdown card are built straight from the summary data; the grid
        // learns about loading through its cards, while the breakdown card is given only the
        // counts and its texts.
        return new SummaryGrid(summaryCards(view.data->summary, view.loading), actions.selectTab);
    case SectionBody::approvalTasks:
        return approvals(view, actions);
    case SectionBody::requestBreakdown:
        return new RequestBreakdownCard(plan.breakdownTitle, view.data->activeByType, plan.breakdownEmptyText);
    case SectionBody::requestPreviews:
        return requestPreviews(view, actions);
    case SectionBody::managementInfo:
        return managementInfo(view, actions);
    case SectionBody::meeting:
        return meeting(view, actions);
    case SectionBody::quickApps:
        return quickApps(view, actions);
    case SectionBody::featuredSession:
        return featuredSession(view, actions);
    case SectionBody::academyMetrics:
        return academyMetrics(view, actions);
    case SectionBody::academyTaskPreview:
        return taskPreview(view, actions);
    case SectionBody::latestNotice:
        return latest(view, actions);
    }
    // Reached only by a value without a case above. sections() uses the result without checking it
    // for null, so a new SectionBody needs its case here before homeSections() may return it.
    return nullptr;
}

} // namespace

// The widgets come back in display order and without a parent, so the caller has to place them in
// a layout or delete them.
QList<QWidget*> sections(const View& view, const Actions& actions)
{
    QList<QWidget*> widgets;
    // view.data is dereferenced before loading is looked at, so it must point to a record even
    // while the real data is still on its way.
    for (const HomeSection& section : homeSections(view.kind, *view.data)) {
        auto* widget = new QWidget;
        widget->setObjectName(QStringLiteral("homeSection"));
        widget->setProperty("sectionTitle", section.title);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(Spacing::item);
        // A section without a title gets no header, and with it no action link, even when an
        // action is set.
        if (!section.title.isEmpty()) {
            auto* header = new SectionHeader(section.title, section.actionText, widget);
            // Captures a copy of all the callbacks, because follow() decides only at the click
            // which one it needs.
            QObject::connect(header, &SectionHeader::actionClicked, widget,
                             [actions, link = section.action] { follow(actions, link); });
            layout->addWidget(header);
        }
        for (const SectionBody kind : section.bodies) {
            QWidget* part = body(kind, view, actions);
            part->setParent(widget);
            layout->addWidget(part);
        }
        widgets.append(widget);
    }
    return widgets;
}

} // namespace DashboardBuilder
