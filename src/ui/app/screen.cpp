/*
 * Closes a screen at most once, through finish(), whose signal carries the result to the
 * navigation stack, and finds the screen or stack around a widget by walking up its parents.
 */
#include "app/screen.h"

#include "app/navigation_stack.h"

#include <QAction>

Screen::Screen(QString title, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
{}

Screen::~Screen()
{
    // A screen deleted while open still reports its closing, with an empty result, so nobody waits
    // for it forever.
    finish();
}

Screen* Screen::of(const QWidget* widget)
{
    // Starts at the widget itself, so a screen is its own answer.
    for (const QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* screen = qobject_cast<const Screen*>(current)) {
            return const_cast<Screen*>(screen);
        }
    }
    return nullptr;
}

bool Screen::isOpenAt(const QWidget* widget)
{
    const Screen* screen = of(widget);
    // A widget outside any screen counts as open.
    return !screen || screen->isOpen();
}

NavigationStack* Screen::navigation() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(widget)) {
            return stack;
        }
    }
    return nullptr;
}

void Screen::setTitle(const QString& title)
{
    if (title != m_title) {
        m_title = title;
        Q_EMIT titleChanged(title);
    }
}

void Screen::finish(const QVariant& result)
{
    if (!m_open) {
        return;
    }
    // Cleared before the signal, so a slot that calls finish() again does nothing.
    m_open = false;
    Q_EMIT finished(result);
}

QCoro::Task<bool> Screen::mayLeave()
{
    co_return true;
}

void Screen::addTitleAction(QAction* action)
{
    // The action now lives as long as the screen, which the title bar's buttons rely on.
    action->setParent(this);
    m_titleActions.append(action);
    Q_EMIT titleActionsChanged();
}
