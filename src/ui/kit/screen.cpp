#include "kit/screen.h"

#include <QAction>

Screen::Screen(QString title, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
{}

Screen::~Screen()
{
    finish();
}

Screen* Screen::of(const QWidget* widget)
{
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
    return !screen || screen->isOpen();
}

bool Screen::isOpen() const
{
    if (!m_open) {
        return false;
    }
    const Screen* outer = of(parentWidget());
    return !outer || outer->isOpen();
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
    m_open = false;
    Q_EMIT finished(result);
}

QCoro::Task<bool> Screen::mayLeave()
{
    co_return true;
}

void Screen::addTitleAction(QAction* action)
{
    action->setParent(this);
    m_titleActions.append(action);
    Q_EMIT titleActionsChanged();
}
