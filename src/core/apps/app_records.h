// What the application catalogue shows and how the hub's launch answer becomes a page to open.
#pragma once

#include "icon.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace AppRecords {

// What launching a hub application takes: its slug and the title of the web page it opens.
struct AppLaunch
{
    QString slug;
    // "name", or "Application" when it has none.
    QString title;
    bool operator==(const AppLaunch&) const = default;
};
AppLaunch appLaunch(const QJsonObject& app);

// One card of the catalogue: a module inside the program or an application of the hub.
struct AppCard
{
    QString localModule; // "academy" or "meeting"; empty for a hub application
    AppLaunch launch;    // for a hub application
    QString name;
    QString description;
    QString category;
    Icon icon = Icon::appsGrid;
    // The application's own colour as 0xAARRGGBB; it names the application, it carries no meaning.
    quint32 color = 0;

    bool isLocal() const { return !localModule.isEmpty(); }
    // Whether the name, description or category holds the text, ignoring case.
    bool matches(const QString& filter) const;
};

// "category" → "label" as text when "category" is an object; else empty.
QString appCategoryLabel(const QJsonObject& app);

// The academy and meeting modules the user takes part in, from the academy overview.
QList<AppCard> localModules(const QJsonObject& academyOverview);

// The local modules, then the hub's applications except its own "academy" and "meeting".
QList<AppCard> allItems(const QList<AppCard>& local, const QList<QJsonObject>& hubApps);

// "Slug aplikasi tidak ditemukan." for an application without a slug; else empty.
QString launchProblem(const AppLaunch& app);

// What a launch opens: the web page's title and either its address or an HTML page to post.
struct LaunchTarget
{
    QString title;
    QString url;
    QString html;
    // Set when the answer cannot be opened.
    QString problem;

    bool isPostedPage() const { return !html.isEmpty(); }
};
LaunchTarget launchTarget(const AppLaunch& app, const QJsonObject& launch);

} // namespace AppRecords
