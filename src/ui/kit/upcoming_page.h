// What a part of the program that is not in this version shows: an honest note instead of a pretence.
#pragma once

#include "icon.h"
#include "kit/screen.h"

class UpcomingPage : public Screen
{
    Q_OBJECT

public:
    enum class Heading
    {
        // A tab page names itself above the note.
        shown,
        // A screen on top is named by the title bar.
        inTitleBar,
    };

    UpcomingPage(const QString& title, Icon icon, const QString& text, Heading heading, QWidget* parent = nullptr);

    // Opened on top like the real screen will be.
    static Screen* screen(const QString& title, Icon icon, const QString& text);
};
