// "Aplikasi Saya": the modules inside the program the user takes part in, then the hub's applications,
// as a grid of cards that the user can narrow by typing.
#pragma once

#include "apps/app_records.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>

class AppCardModel;
class AppGridView;
class LoadablePage;
class QLineEdit;
class TextLabel;

class MyAppsScreen : public Screen
{
    Q_OBJECT

public:
    explicit MyAppsScreen(QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    AppCardModel* model() const { return m_model; }
    AppGridView* grid() const { return m_grid; }
    QLineEdit* searchField() const { return m_search; }

    void loadApps();
    // A module opens its screen; a hub application launches.
    void open(const QModelIndex& index);

private:
    struct Loaded
    {
        QList<QJsonObject> apps;
        QList<AppRecords::AppCard> local;
    };
    static QCoro::Task<Loaded> fetch();
    bool showLoaded(const Loaded& loaded);
    void openLocalModule(const QString& module);
    void updateNoMatch();

    LoadablePage* m_page;
    QLineEdit* m_search;
    AppCardModel* m_model;
    AppGridView* m_grid;
    TextLabel* m_noMatch;
};
