// What the application catalogue shows and how a launch answer becomes an address to open.
#pragma once

#include "icon.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace AppRecords {

// One card of the catalogue: a module inside the program or an application of the hub.
struct AppCard
{
    QString localModule; // "academy" or "meeting"; empty for a hub application
    QJsonObject item;    // the hub's application object, for its launch
    QString name;
    QString description;
    QString category;
    Icon icon = Icon::appsGrid;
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

// What a launch opens: the web page's title and either its address or an HTML page to post.
struct LaunchTarget
{
    QString title;
    QString url;
    QString html;
    // Set when the answer cannot be opened.
    QString problem;
};

// "Slug aplikasi tidak ditemukan." for an application without one; else its slug.
std::optional<QString> launchSlug(const QJsonObject& app, QString* problem);
LaunchTarget launchTarget(const QJsonObject& app, const QJsonObject& launch);

} // namespace AppRecords
