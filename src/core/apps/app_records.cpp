/*
 * Builds the catalogue's cards and works out what a launch opens. Modules inside the program come
 * from the academy overview and go first; hub applications follow, each carrying the slug and
 * title its launch needs. Problems are returned as texts, where an empty text means the launch can
 * go on.
 */
#include "apps/app_records.h"

#include "home/dashboard_rules.h"
#include "json_reader.h"
#include "palette.h"

#include <QJsonArray>

namespace AppRecords {

namespace {

constexpr quint32 meetingColor = 0xFF7C3AED;

// Leaves the card's launch empty; the filled localModule is what makes isLocal() true.
AppCard module(const char* key, const char* name, const char* description, Icon icon, quint32 color)
{
    AppCard card;
    card.localModule = QLatin1String(key);
    card.name = QString::fromUtf8(name);
    card.description = QString::fromUtf8(description);
    card.category = QStringLiteral("INTERNAL");
    card.icon = icon;
    card.color = color;
    return card;
}

} // namespace

AppLaunch appLaunch(const QJsonObject& app)
{
    return {Json::text(app.value(QLatin1String("slug")), QString()),
            Json::text(app.value(QLatin1String("name")), QStringLiteral("Application"))};
}

bool AppCard::matches(const QString& filter) const
{
    const QString wanted = filter.trimmed();
    // A blank filter matches every card, so clearing the search brings the whole list back.
    return wanted.isEmpty() || name.contains(wanted, Qt::CaseInsensitive) ||
           description.contains(wanted, Qt::CaseInsensitive) || category.contains(wanted, Qt::CaseInsensitive);
}

QString appCategoryLabel(const QJsonObject& app)
{
    const QJsonValue category = app.value(QLatin1String("category"));
    if (!category.isObject()) {
        return {};
    }
    return Json::text(category.toObject().value(QLatin1String("label")), QString());
}

QList<AppCard> localModules(const QJsonObject& academyOverview)
{
    QList<AppCard> modules;
    const QJsonObject capabilities = Json::object(academyOverview.value(QLatin1String("capabilities")));
    // Any one of the three capabilities is enough to show Academy.
    const bool takesPart = Json::isTrue(capabilities.value(QLatin1String("participant"))) ||
                           Json::isTrue(capabilities.value(QLatin1String("trainer"))) ||
                           Json::isTrue(capabilities.value(QLatin1String("evaluator")));
    if (takesPart) {
        modules.append(module("academy", "Academy", "Training, quiz, praktik, dan progres Academy.", Icon::school,
                              Palette::light.blue));
    }
    const QJsonValue meetings = academyOverview.value(QLatin1String("meetings"));
    // Meeting depends on there being at least one meeting, not on a capability.
    if (meetings.isArray() && !meetings.toArray().isEmpty()) {
        modules.append(
            module("meeting", "Meeting", "Jadwal meeting, kehadiran, history, dan MoM.", Icon::groups, meetingColor));
    }
    return modules;
}

QList<AppCard> allItems(const QList<AppCard>& local, const QList<QJsonObject>& hubApps)
{
    QList<AppCard> items = local;
    items.reserve(local.size() + hubApps.size());
    for (const QJsonObject& app : hubApps) {
        // Lowercased for the comparison only; the launch below keeps the slug as the hub wrote it.
        // The hub's own entries are left out even when the local list has no such module.
        const QString slug = Json::text(app.value(QLatin1String("slug")), QString()).toLower();
        if (slug == QLatin1String("academy") || slug == QLatin1String("meeting")) {
            continue;
        }
        AppCard card;
        card.launch = appLaunch(app);
        // A nameless application shows "-" on its card, while its launch title is "Application".
        card.name = Json::text(app.value(QLatin1String("name")), QStringLiteral("-"));
        card.description = Json::text(app.value(QLatin1String("description")), QString());
        card.category = appCategoryLabel(app);
        card.icon = Dashboard::mapIcon(app.value(QLatin1String("icon")));
        card.color = Dashboard::parseColor(app.value(QLatin1String("color")));
        items.append(card);
    }
    return items;
}

QString launchProblem(const AppLaunch& app)
{
    return app.slug.isEmpty() ? QStringLiteral("Slug aplikasi tidak ditemukan.") : QString();
}

LaunchTarget launchTarget(const AppLaunch& app, const QJsonObject& launch)
{
    LaunchTarget target;
    target.title = app.title;
    // The comparison is exact. Any other open type, or none, is treated as a plain address.
    if (Json::text(launch.value(QLatin1String("open_type")), QString()) == QLatin1String("auto_post")) {
        target.html = Json::text(launch.value(QLatin1String("html")), QString());
        // The title is already set at this point, so a target with a problem still names its
        // application. An empty html also makes isPostedPage() false, so problem has to be looked
        // at before choosing how to open the target.
        if (target.html.isEmpty()) {
            target.problem = QStringLiteral("HTML launch tidak ditemukan.");
        }
        return target;
    }
    target.url = Json::text(launch.value(QLatin1String("url")), QString());
    if (target.url.isEmpty()) {
        target.problem = QStringLiteral("URL launch tidak ditemukan.");
    }
    return target;
}

} // namespace AppRecords
