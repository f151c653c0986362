// A labelled value beside a small blue icon tile: the date, time or place of a meeting or training.
#pragma once

#include "icon.h"

#include <QWidget>

class TextLabel;

class MeetingDetailRow : public QWidget
{
    Q_OBJECT

public:
    MeetingDetailRow(Icon icon, const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;

private:
    TextLabel* m_label;
    TextLabel* m_value;
};
