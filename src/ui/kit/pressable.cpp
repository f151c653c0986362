/*
 * Turns left clicks and activation keys into press(). A helper accepts the event only when it
 * takes it, so the caller can hand on the rest.
 */
#include "kit/pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

bool Pressable::takePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    event->accept();
    return true;
}

bool Pressable::takeRelease(const QWidget* widget, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !widget->rect().contains(event->position().toPoint())) {
        return false;
    }
    press();
    event->accept();
    return true;
}

bool Pressable::takeKey(QKeyEvent* event, Modifiers modifiers)
{
    // Enter on the number pad carries the keypad flag, which is no held key: with Modifiers::none
    // it still presses, while Shift+Return does not.
    const bool held = (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (!activates || (modifiers == Modifiers::none && held)) {
        return false;
    }
    press();
    event->accept();
    return true;
}
