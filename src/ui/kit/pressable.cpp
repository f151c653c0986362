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

bool Pressable::takeKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (!activates || modifiers != Qt::NoModifier) {
        return false;
    }
    press();
    event->accept();
    return true;
}
