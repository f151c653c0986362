// A widget that acts as one button without being one of Qt's: what a screen reader's press reaches.
#pragma once

#include <QObject>

class Pressable
{
public:
    virtual ~Pressable() = default;

    // Acts as a click on it does.
    virtual void press() = 0;
    // One choice among others (a radio button's role) rather than a plain button, and whether it is
    // the one chosen.
    virtual bool isChoice() const { return false; }
    virtual bool isChosen() const { return false; }
};

#define Pressable_iid "id.co.sarvento.Access.Pressable"
Q_DECLARE_INTERFACE(Pressable, Pressable_iid)
