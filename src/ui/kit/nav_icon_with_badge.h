// A tab icon with the red unread pill over its top right corner ("99+" from 100).
#pragma once

#include "icon.h"

#include <QColor>
#include <QWidget>

class NavIconWithBadge : public QWidget
{
    Q_OBJECT

public:
    explicit NavIconWithBadge(Icon icon, QWidget* parent = nullptr);

    void setCount(qint64 count);
    void setColor(const QColor& color);
    // What the pill shows; empty when it is hidden.
    QString badgeText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
    QColor m_color;
    qint64 m_count = 0;
};
