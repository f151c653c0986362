// A widget that acts as one button without being one of Qt's: what a screen reader's press reaches.
#pragma once

#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWidget;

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

protected:
    // Mouse and keys as a button takes them; each says whether it took the event. The left press is
    // kept so that its release comes back to this widget and not to one around it.
    static bool takePress(QMouseEvent* event);
    // A left release inside the widget presses it.
    bool takeRelease(const QWidget* widget, QMouseEvent* event);
    // Return, Enter and Space press it; with Modifiers::none only when no modifier is held.
    enum class Modifiers
    {
        any,
        none
    };
    bool takeKey(QKeyEvent* event, Modifiers modifiers);
};

#define Pressable_iid "id.co.sarvento.Access.Pressable"
Q_DECLARE_INTERFACE(Pressable, Pressable_iid)
