/*
 * Filters the whole application's events to give Enter and Tab one meaning inside a single window.
 * The filter sits on qApp and sees events before their targets do, so inWindow narrows them to the
 * widgets of m_window.
 */
#include "app/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

WindowKeys::WindowKeys(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

bool WindowKeys::inWindow(const QObject* object) const
{
    // The type test must precede the cast, as the filter also sees events of objects that are not
    // widgets.
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == m_window;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out below; Ctrl+Enter and the
        // like pass through.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Outside a QDialog a Qt button answers Space alone.
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            enter && button && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && inWindow(button) &&
            button->hasFocus() && button->isEnabled()) {
            button->click();
            // Stops the key here, so neither the button nor its parents handle it again.
            return true;
        }
        break;
    }
    case QEvent::Polish:
        if (inWindow(watched)) {
            // Tab moves on from a multi-line input, as from every other one, and leaves a list.
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
                plain->setTabChangesFocus(true);
            } else if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
                rich->setTabChangesFocus(true);
            } else if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
                view->setTabKeyNavigation(false);
            }
        }
        break;
    default:
        break;
    }
    return false;
}
