// The history of screens inside the main window: push and await a result, replace, start over.
#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class QToolButton;
class Screen;

class NavigationStack : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationStack(QWidget* parent = nullptr);
    ~NavigationStack() override;

    // The stack that shows the widget's screen, or null.
    static NavigationStack* of(const QWidget* widget);
    // Pushes a screen on the stack that shows the widget, without waiting for it; false where there is
    // none (the way a list-detail layout puts a detail on top when it is narrow).
    static std::function<bool(Screen*)> pusherFor(QWidget* widget);

    // Shows the screen on top and waits until it closes; its result, or nothing after a plain back.
    // The stack owns the screen. When it closes, the focus goes back where it was in the screen below.
    QCoro::Task<QVariant> push(Screen* screen);
    // Shows the screen in place of the top one, which closes with no result.
    void replaceTop(Screen* screen);
    // Closes every screen and shows this one alone (sign-in, sign-out).
    void replaceAll(Screen* screen);
    // Closes the top screen with no result; the first screen stays.
    bool back();
    // What the back button, Escape and Alt+Left do: the top screen may ask first.
    void requestBack();

    Screen* top() const;
    int depth() const { return int(m_screens.size()); }

    // The window-wide search that Ctrl+K and the title bar's search control start; null takes it
    // away. The caller owns the action.
    void setSearch(QAction* search);
    QToolButton* searchButton() const { return m_searchButton; }

Q_SIGNALS:
    void topChanged(Screen* screen);

private:
    static QCoro::Task<> leave(QPointer<NavigationStack> self, QPointer<Screen> screen);
    void add(Screen* screen);
    void remove(Screen* screen);
    void updateTitleBar();

    QList<QPointer<Screen>> m_screens;
    // Where the focus was in each screen when another was pushed over it.
    QHash<const Screen*, QPointer<QWidget>> m_focusBelow;
    QWidget* m_titleBar;
    QToolButton* m_backButton;
    QLabel* m_title;
    QHBoxLayout* m_actions;
    QToolButton* m_searchButton;
    QPointer<QAction> m_search;
    QStackedLayout* m_pages;
    bool m_leaving = false;
};
