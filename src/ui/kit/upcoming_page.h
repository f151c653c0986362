// What a part of the program that is not in this version shows: an honest note instead of a pretence.
#pragma once

#include "icon.h"

#include <QWidget>

class Screen;

class UpcomingPage : public QWidget
{
    Q_OBJECT

public:
    UpcomingPage(const QString& title, Icon icon, const QString& text, QWidget* parent = nullptr);

    // The same as a screen of its own, opened on top like the real one will be.
    static Screen* screen(const QString& title, Icon icon, const QString& text);
};
