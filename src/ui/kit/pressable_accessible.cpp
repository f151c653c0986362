/*
 * Describes a widget to assistive tools on top of QAccessibleWidget, taking the choice state from
 * the Pressable and sending it the press action; other actions go to the base class.
 */
#include "kit/pressable_accessible.h"

#include "kit/pressable.h"

#include <QWidget>

// The role is settled once here, while state() asks the pressable again on each call.
PressableAccessible::PressableAccessible(QWidget* widget, Pressable* pressable)
    : QAccessibleWidget(widget, pressable->isChoice() ? QAccessible::RadioButton : QAccessible::Button)
    , m_pressable(pressable)
{}

QAccessible::State PressableAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (m_pressable->isChoice()) {
        state.checkable = true;
        state.checked = m_pressable->isChosen();
    }
    return state;
}

QStringList PressableAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void PressableAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // This call does not pass through the widget's input events, which Qt withholds from a
    // disabled widget, so the check is made here.
    if (widget()->isEnabled()) {
        m_pressable->press();
    }
}

QStringList PressableAccessible::keyBindingsForAction(const QString& actionName) const
{
    return actionName == pressAction() ? QStringList{QStringLiteral("Space")}
                                       : QAccessibleWidget::keyBindingsForAction(actionName);
}
