/*
 * Decides which applications an account may use, launches them, serves their demo pages and builds
 * the home dashboard. The role test in allowed() guards the catalogue, the launch and the ticket
 * sign-in alike. For an application of type auto_post, launch issues a ticket inside a form that
 * submits itself, and demoPage redeems that ticket when the form arrives. Other applications are
 * opened by their plain address. The dashboard combines the catalogue with what the helpdesk,
 * academy and notification code return for the same account.
 */
#include "app_api.h"

#include "academy_api.h"
#include "helpdesk_api.h"
#include "hub_row.h"
#include "launch_ticket.h"
#include "notification_api.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

// The roles column holds a JSON array, where "*" admits every account and otherwise one shared
// role is enough. With ["hr","driver"], an account whose roles are ["driver"] is admitted. A
// column that is empty or is not a JSON array gives an empty list and admits nobody.
bool allowed(const QVariantMap& app, const HubAccount& account)
{
    const QJsonArray roles = QJsonDocument::fromJson(app.value(QStringLiteral("roles")).toByteArray()).array();
    if (roles.contains(QJsonValue(QStringLiteral("*")))) {
        return true;
    }
    for (const QString& role : account.roles) {
        if (roles.contains(QJsonValue(role))) {
            return true;
        }
    }
    return false;
}

QJsonObject appJson(const QVariantMap& app)
{
    QJsonObject json = HubRow::pick(app, {"slug", "name", "description", "icon", "color"}, {"id"});
    json.insert(QStringLiteral("category"),
                QJsonObject{{QStringLiteral("label"), HubRow::text(app, "category_label")}});
    return json;
}

} // namespace

AppApi::AppApi(HubContext& context, HelpdeskApi& helpdesk, AcademyApi& academy)
    : m_context(context)
    , m_helpdesk(helpdesk)
    , m_academy(academy)
{}

void AppApi::addRoutes(HubHttpServer& server)
{
    using Method = HubHttpServer::Method;
    server.route(Method::Get, QStringLiteral("/api/mobile/my-apps"), handlerOf(this, &AppApi::myApps));
    server.route(Method::Post, QStringLiteral("/api/mobile/apps/*/launch"), handlerOf(this, &AppApi::launch));
    server.route(Method::Get, QStringLiteral("/api/mobile/dashboard"), handlerOf(this, &AppApi::dashboard));
    server.route(Method::Get, QStringLiteral("/demo-apps/*"), handlerOf(this, &AppApi::demoPage));
    server.route(Method::Post, QStringLiteral("/demo-apps/*"), handlerOf(this, &AppApi::demoPage));
}

QJsonArray AppApi::appsFor(const HubAccount& account) const
{
    QJsonArray list;
    // The id breaks ties between equal positions, so the order of the list stays the same from
    // call to call.
    for (const QVariantMap& app : m_context.db().rows(QStringLiteral("SELECT * FROM apps ORDER BY position, id"))) {
        if (allowed(app, account)) {
            list.append(appJson(app));
        }
    }
    return list;
}

// An application the account may not use gives the same empty result as an unknown slug, so launch
// answers 404 for both and does not reveal that it exists.
std::optional<QVariantMap> AppApi::appFor(const HubAccount& account, const QString& slug) const
{
    std::optional<QVariantMap> app = m_context.db().row(QStringLiteral("SELECT * FROM apps WHERE slug = ?"), {slug});
    if (app && !allowed(*app, account)) {
        return std::nullopt;
    }
    return app;
}

HubReply AppApi::myApps(const HubRequest& request)
{
    return HubReply::data(appsFor(m_context.authenticate(request)));
}

HubReply AppApi::launch(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const std::optional<QVariantMap> app = appFor(account, request.capture(0));
    if (!app) {
        return HubReply::error(404, QStringLiteral("Aplikasi tidak ditemukan atau tidak tersedia untuk akun Anda."));
    }
    // The slug is taken from the row found, and the ticket is issued for it and for this account.
    // demoPage redeems with the slug from its address, so the two must name the same application.
    const QString slug = app->value(QStringLiteral("slug")).toString();
    const QString address = m_context.publicBase() + QStringLiteral("/demo-apps/") + slug;
    if (app->value(QStringLiteral("open_type")).toString() == QLatin1String("auto_post")) {
        // The form posts the ticket in the request body, which keeps it out of the address. Both
        // values go in through one arg() call, so a "%2" within the address would not be mistaken
        // for the second placeholder.
        const QString html =
            QStringLiteral(
                "<!DOCTYPE html><html><body onload=\"document.forms[0].submit()\"><form method=\"post\" "
                "action=\"%1\"><input type=\"hidden\" name=\"sso_ticket\" value=\"%2\"></form></body></html>")
                .arg(address.toHtmlEscaped(), LaunchTicket::issue(m_context, slug, account.id));
        return HubReply::ok(
            {{QStringLiteral("open_type"), QStringLiteral("auto_post")}, {QStringLiteral("html"), html}});
    }
    return HubReply::ok({{QStringLiteral("open_type"), QStringLiteral("url")}, {QStringLiteral("url"), address}});
}

HubReply AppApi::demoPage(const HubRequest& request)
{
    const QString slug = request.capture(0);
    const std::optional<QVariantMap> app =
        m_context.db().row(QStringLiteral("SELECT * FROM apps WHERE slug = ?"), {slug});
    if (!app) {
        return HubReply::error(404, QStringLiteral("Aplikasi tidak ditemukan."));
    }
    // Title and text are escaped here, so callers pass plain text; escaping beforehand would show
    // the entities to the reader. The single arg() call fills both places of %1 and leaves percent
    // signs in the values alone.
    const auto page = [&](const QString& title, const QString& text) {
        return QStringLiteral("<!DOCTYPE html><html lang=\"id\"><head><meta charset=\"utf-8\"><title>%1</title>"
                              "</head><body style=\"font-family:Arial,sans-serif;margin:48px\"><h1>%1</h1>"
                              "<p>%2</p><p>Halaman demo dari hub pengganti Sarvento.</p></body></html>")
            .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
            .toUtf8();
    };
    const QString name = app->value(QStringLiteral("name")).toString();
    const QString description = app->value(QStringLiteral("description")).toString();
    // The plain address that launch returns for these applications leads here; no ticket is
    // involved.
    if (app->value(QStringLiteral("open_type")).toString() != QLatin1String("auto_post")) {
        return HubReply::file(page(name, description), "text/html; charset=utf-8");
    }
    // An application signed in to by ticket: one recent, unused ticket of an account the application is for.
    const QString ticket = QUrlQuery(QString::fromUtf8(request.http().body()))
                               .queryItemValue(QStringLiteral("sso_ticket"), QUrl::FullyDecoded);
    // Only a POST can redeem. A GET of an auto_post application, such as a reload by address, has
    // no account and ends in the refusal below.
    const std::optional<qint64> accountId = request.http().method() == HubHttpServer::Method::Post
                                                ? LaunchTicket::redeem(m_context, slug, ticket)
                                                : std::nullopt;
    const std::optional<HubAccount> account = accountId ? m_context.db().accountById(*accountId) : std::nullopt;
    // The ticket proves only who launched the application. The account may have been deactivated
    // or have lost its role since then, so both are tested again.
    if (!account || !account->active || !allowed(*app, *account)) {
        HubReply refusal = HubReply::file(
            page(name, QStringLiteral("Tiket masuk tidak valid, sudah dipakai, atau kedaluwarsa. Buka aplikasi ini "
                                      "lagi dari Sarvento Access.")),
            "text/html; charset=utf-8");
        // The refusal is still a readable page, since a browser shows it; only the status is
        // changed to 403.
        refusal.status = 403;
        return refusal;
    }
    return HubReply::file(page(name, QStringLiteral("%1 Masuk sebagai %2.").arg(description, account->name)),
                          "text/html; charset=utf-8");
}

HubReply AppApi::dashboard(const HubRequest& request)
{
    const HubAccount account = m_context.authenticate(request);
    const QJsonArray apps = appsFor(account);
    // The counts in the summary are the sizes of these lists, so need_action agrees with the
    // need_action_requests sent in the same reply.
    const QJsonArray needAction = m_helpdesk.requestsNeedingAction(account);
    const QJsonArray own = m_helpdesk.ownRequests(account, QString());
    const QJsonArray active = m_helpdesk.ownRequests(account, QStringLiteral("active"));
    const QJsonArray infos = activeManagementInfos(m_context);
    QJsonArray recent;
    // Takes the first five requests in the order the helpdesk gives them: 12 requests yield 5, and
    // 3 yield 3.
    for (qsizetype i = 0; i < own.size() && i < 5; ++i) {
        recent.append(own[i]);
    }
    return HubReply::data(QJsonObject{
        {QStringLiteral("apps"), apps},
        {QStringLiteral("summary"),
         QJsonObject{{QStringLiteral("has_helpdesk_approval"), m_helpdesk.isApprover(account)},
                     {QStringLiteral("need_action"), int(needAction.size())},
                     {QStringLiteral("active_requests"), int(active.size())},
                     {QStringLiteral("new_info"), int(infos.size())},
                     {QStringLiteral("active_apps"), int(apps.size())}}},
        {QStringLiteral("announcements"), infos},
        {QStringLiteral("recent_requests"), recent},
        {QStringLiteral("active_by_type"), m_helpdesk.activeByType(account)},
        {QStringLiteral("need_action_requests"), needAction},
        {QStringLiteral("academy"), m_academy.overview(account)},
    });
}
