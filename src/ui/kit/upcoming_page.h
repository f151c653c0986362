// What a part of the program that is not in this version shows: an honest note instead of a pretence.
#pragma once

#include "icon.h"

#include <QWidget>

class UpcomingPage : public QWidget
{
    Q_OBJECT

public:
    UpcomingPage(const QString& title, Icon icon, const QString& text, QWidget* parent = nullptr);
};
