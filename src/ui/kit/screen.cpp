/*
 * Keeps a page's open state, its title and the inner step it offers, and tells listeners of
 * changes by signals. Screens may be nested: openness is asked outwards through the parents, while
 * an inner step is looked for inwards among the children. Closing runs through finish once,
 * whether called directly or from the destructor.
 */
#include "kit/screen.h"

#include <QAction>

Screen::Screen(QString title, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
{}

Screen::~Screen()
{
    // The step's owner may be one of the children about to go: it has nothing left to withdraw from.
    disconnect(m_stepOwnerGone);
    finish();
}

// The search begins with the widget itself, so a screen passed in is its own answer; to find the
// one around it, start from its parent.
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
    // Cleared before closing runs, so a finish called from there or from a listener returns at
    // once.
    m_open = false;
    closing();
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

void Screen::offerInnerStep(QObject* owner, InnerStep step)
{
    // The same owner offering again keeps its one connection; a new owner replaces the old one,
    // whose end then no longer clears the step.
    if (m_stepOwner != owner) {
        disconnect(m_stepOwnerGone);
        m_stepOwner = owner;
        m_stepOwnerGone = connect(owner, &QObject::destroyed, this, [this] {
            m_step.reset();
            announceInnerStep();
        });
    }
    m_step = std::move(step);
    announceInnerStep();
}

void Screen::withdrawInnerStep(const QObject* owner)
{
    // A former owner that withdraws late must not remove the step of the one that took over.
    if (m_stepOwner != owner || !m_step) {
        return;
    }
    m_step.reset();
    announceInnerStep();
}

// A held screen's step comes before this screen's own. The pointer leads into the stored step, so
// it is not to be kept past the next offer or withdrawal.
const Screen::InnerStep* Screen::innerStep() const
{
    const QList<Screen*> held = findChildren<Screen*>();
    for (const Screen* screen : held) {
        if (screen->m_step) {
            return &*screen->m_step;
        }
    }
    return m_step ? &*m_step : nullptr;
}

void Screen::announceInnerStep()
{
    // Outer screens report a held screen's step as theirs, so each of them has to signal too.
    for (Screen* screen = this; screen; screen = of(screen->parentWidget())) {
        Q_EMIT screen->innerStepChanged();
    }
}
