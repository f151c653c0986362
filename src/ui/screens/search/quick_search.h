// The shell's quick search: Ctrl+K (or the title bar's search control) lays the search box over the
// window, the feed's entries are ranked as the user types, and Enter opens the result the way its
// own card does, from whatever screen shows.
#pragma once

#include "kit/quick_search_box.h"
#include "search/search_index.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <functional>

class QAction;
class QAbstractItemModel;
class Screen;
class SearchFeed;
class StaffMainShell;

class QuickSearch : public QObject
{
    Q_OBJECT

public:
    // The shell's search, made on the first call; the shell owns it.
    static QuickSearch* attach(StaffMainShell& shell);
    static QuickSearch* of(const StaffMainShell& shell);

    SearchFeed* feed() const { return m_feed; }
    QAction* action() const { return m_action; }
    // The box on show, or null.
    QuickSearchBox* box() const { return m_box && m_box->isOpen() ? m_box.data() : nullptr; }

    // Shows the box, unless it shows already, and asks the hub for every family again.
    void open();

Q_SIGNALS:
    // The box shows new results (the text changed, or a family's records came in).
    void resultsShown();
    // A chosen result was handed to its screen, or could not be.
    void resultOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QuickSearch(StaffMainShell& shell);
    void findStack();
    void watchPages();
    void watchPage(QObject* page);
    void watch(QAbstractItemModel* model, std::function<void()> offer);
    void showResults();
    void choose(const QVariant& key);
    // The id that finds a record again after its family's records changed.
    QString keyOf(SearchFamily family, qsizetype position) const;
    qsizetype positionOf(SearchFamily family, const QString& key) const;

    static QCoro::Task<> openResult(QPointer<QuickSearch> self, SearchFamily family, qsizetype position);
    static QCoro::Task<> runAction(QPointer<QuickSearch> self, QString action);
    // Closes the screens over the shell, each asked as the back button asks it; false when one stays.
    static QCoro::Task<bool> backToShell(QPointer<QuickSearch> self);
    static QCoro::Task<> signOut(QPointer<QuickSearch> self);
    void push(Screen* screen);

    QPointer<StaffMainShell> m_shell;
    SearchFeed* m_feed;
    QAction* m_action;
    QPointer<QuickSearchBox> m_box;
    QSet<const QAbstractItemModel*> m_watched;
    bool m_stackFound = false;
};
