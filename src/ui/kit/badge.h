// A small pill of text in a colour on that colour at low opacity: statuses, chips, counts.
#pragma once

#include <QColor>
#include <QLabel>

class Badge : public QLabel
{
    Q_OBJECT

public:
    Badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
    void setColor(const QColor& color);
};
