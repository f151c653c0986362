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

// One tab: its icon (with the unread pill where asked) and its label.
class NavItem : public QAbstractButton
{
    Q_OBJECT

public:
    NavItem(const TabItem& item, Qt::Orientation orientation, QWidget* parent = nullptr);

    NavIconWithBadge* icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateColors();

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

    // The tab at badgeIndex shows the unread pill (bottom bar only; the rail shows none).
    TabNavigation(Style style, const QList<TabItem>& items, int badgeIndex = -1, QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    void setBadgeCount(qint64 count);
    NavItem* item(int index) const { return m_items.value(index); }

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    int m_badgeIndex;
    QList<NavItem*> m_items;
    bool m_toggledByClick = false;
};
