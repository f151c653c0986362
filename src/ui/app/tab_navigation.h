// The main shell's tab selector, drawn as a side rail on wide windows or as a bottom bar on narrow ones.
#pragma once

#include "icon.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class NavIconWithBadge;
class QLabel;

struct TabItem
{
    QString label;
    Icon icon;
};

// The selected tab and the unread count: one state that every view of the tabs shows.
class TabState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    qint64 badgeCount() const { return m_badgeCount; }
    void setBadgeCount(qint64 count);

Q_SIGNALS:
    void changed();

private:
    int m_currentIndex = 0;
    qint64 m_badgeCount = 0;
};

// One tab: its icon (with the unread pill where asked) and its label.
class NavItem : public QAbstractButton
{
    Q_OBJECT

public:
    NavItem(const TabItem& item, Qt::Orientation orientation, QWidget* parent = nullptr);

    NavIconWithBadge* icon() const { return m_icon; }
    QLabel* label() const { return m_label; }
    // Shows the tab as the selected one or not, without a word to whoever listens for a selection.
    void setSelected(bool selected);
    void setBadgeCount(qint64 count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLook();

    NavIconWithBadge* m_icon;
    QLabel* m_label;
    Qt::Orientation m_orientation;
};

class TabNavigation : public QWidget
{
    Q_OBJECT

public:
    enum class Style
    {
        sideRail,
        bottomBar,
    };

    // Shows the state: its selected tab, and its unread count on the tab at badgeIndex.
    TabNavigation(Style style, const QList<TabItem>& items, int badgeIndex, TabState* state, QWidget* parent = nullptr);

    NavItem* item(int index) const { return m_items.value(index); }

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showState();

    Style m_style;
    int m_badgeIndex;
    TabState* m_state;
    QList<NavItem*> m_items;
    bool m_toggledByClick = false;
};
