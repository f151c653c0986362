// Builds the sections of the home's dashboards from what the home holds, each a header over cards of
// the kit; every tap goes to the actions the home gives.
#pragma once

#include "apps/app_records.h"
#include "home/dashboard_records.h"

#include <QDate>
#include <QList>

#include <functional>

class QWidget;

namespace DashboardBuilder {

// What the cards and headers of a dashboard lead to.
struct Actions
{
    std::function<void(ShellTab)> selectTab;
    std::function<void(qint64)> openRequest;
    std::function<void()> openAcademy;
    std::function<void(const DashboardRecords::AcademyTarget&)> openAcademyItem;
    std::function<void()> openMeetings;
    std::function<void(const AppRecords::AppLaunch&)> launchApp;
};

// What a dashboard is drawn from.
struct View
{
    DashboardRecords::DashboardKind kind = DashboardRecords::DashboardKind::staff;
    const DashboardRecords::HomeData* data = nullptr;
    // The first load is on its way: counts read "-" and lists show a loading card.
    bool loading = false;
    // For the featured session's "Besok" and "3 hari lagi".
    QDate today;
};

// The dashboard's sections in reading order, each a widget with the object name "homeSection" and its
// title in the property "sectionTitle".
QList<QWidget*> sections(const View& view, const Actions& actions);

} // namespace DashboardBuilder
