// "Aplikasi Saya": the modules inside the program the user takes part in, then the hub's applications,
// as a grid of cards that the user can narrow by typing.
#pragma once

#include "apps/app_records.h"
#include "kit/screen.h"

class AppCardModel;
class AppGridView;
class EmptySectionCard;
class LoadablePage;
class QLineEdit;

class MyAppsScreen : public Screen
{
    Q_OBJECT

public:
    enum class Heading
    {
        // A tab page names itself above the grid.
        shown,
        // A page opened on top is named by the title bar.
        inTitleBar,
    };

    explicit MyAppsScreen(Heading heading = Heading::shown, QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    AppCardModel* model() const { return m_model; }
    AppGridView* grid() const { return m_grid; }
    QLineEdit* searchField() const { return m_search; }

    void loadApps();
    // A module opens its screen; a hub application launches.
    void open(const QModelIndex& index);

private:
    bool showCards(const QList<AppRecords::AppCard>& cards);
    void openLocalModule(const QString& module);
    void updateNoMatch();

    LoadablePage* m_page;
    QLineEdit* m_search;
    AppCardModel* m_model;
    AppGridView* m_grid;
    EmptySectionCard* m_noMatch;
};
