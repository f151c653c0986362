// What the keyboard meets in a screen: every widget Tab stops at must be a visible control named
// for a screen reader by words, never a scrolling page, a label or an icon's glyph, that a screen
// reader sees with a control's role and can use: a button or card is pressed, a painted list's
// entries are named and pressed.
#pragma once

#include "kit/activatable_items.h"
#include "kit/pressable.h"
#include "kit/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTest>

namespace TabStops {

// What a screen reader could not do with the stop, or nothing.
inline QString accessibleProblem(const QWidget* stop)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(stop));
    if (!node || !node->isValid()) {
        return QStringLiteral("not in the accessibility tree");
    }
    if (node->text(QAccessible::Name).trimmed().isEmpty()) {
        return QStringLiteral("no accessible name");
    }
    const QAccessible::Role role = node->role();
    const QStringList actions = node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
    const auto roleName = [role] { return QString::number(int(role), 16); };
    if (qobject_cast<const QAbstractButton*>(stop) || qobject_cast<const Pressable*>(stop)) {
        if (role != QAccessible::Button && role != QAccessible::CheckBox && role != QAccessible::RadioButton &&
            role != QAccessible::PageTab) {
            return QStringLiteral("the role 0x%1 of no button").arg(roleName());
        }
        if (!actions.contains(QAccessibleActionInterface::pressAction()) &&
            !actions.contains(QAccessibleActionInterface::toggleAction())) {
            return QStringLiteral("no press action");
        }
    } else if (qobject_cast<const QAbstractItemView*>(stop)) {
        if (role != QAccessible::List && role != QAccessible::Table && role != QAccessible::Tree) {
            return QStringLiteral("the role 0x%1 of no list").arg(roleName());
        }
        const bool pressed = qobject_cast<const ActivatableItems*>(stop) != nullptr;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* entry = node->child(i);
            if (!entry || entry->text(QAccessible::Name).trimmed().isEmpty()) {
                return QStringLiteral("entry %1 without a name").arg(i);
            }
            if (pressed && (!entry->actionInterface() || !entry->actionInterface()->actionNames().contains(
                                                             QAccessibleActionInterface::pressAction()))) {
                return QStringLiteral("entry %1 without a press action").arg(i);
            }
        }
    } else if (qobject_cast<const QComboBox*>(stop)) {
        if (role != QAccessible::ComboBox) {
            return QStringLiteral("the role 0x%1 of no drop-down").arg(roleName());
        }
    } else if (role != QAccessible::EditableText) {
        return QStringLiteral("the role 0x%1 of no input").arg(roleName());
    }
    return {};
}

// Why the widget should not be a stop, or nothing. The icon font's glyphs are in the private use area.
inline QString problem(const QWidget* stop)
{
    const bool control = qobject_cast<const QAbstractButton*>(stop) || qobject_cast<const QLineEdit*>(stop) ||
                         qobject_cast<const QPlainTextEdit*>(stop) || qobject_cast<const QComboBox*>(stop) ||
                         qobject_cast<const QAbstractItemView*>(stop) || qobject_cast<const Pressable*>(stop);
    const QString name = stop->accessibleName();
    const QString what = QString::fromLatin1(stop->metaObject()->className()) + QStringLiteral(" ") +
                         stop->objectName() + QStringLiteral(" \"") + name + QStringLiteral("\"");
    if (!control || qobject_cast<const QScrollArea*>(stop)) {
        return QStringLiteral("not a control: ") + what;
    }
    if (!stop->isVisible()) {
        return QStringLiteral("invisible: ") + what;
    }
    if (name.trimmed().isEmpty()) {
        return QStringLiteral("no name: ") + what;
    }
    for (const QChar c : name) {
        if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) {
            return QStringLiteral("a glyph for a name: ") + what;
        }
    }
    if (const QString unusable = accessibleProblem(stop); !unusable.isEmpty()) {
        return unusable + QStringLiteral(": ") + what;
    }
    return {};
}

// Goes round the screen with Tab from its first stop; the problems of its stops, joined. A screen
// that should have controls and has none is a problem too, as is one that only shows and has some.
inline QString problems(Screen* screen, bool hasControls = true)
{
    QWidget* first = screen->nextInFocusChain();
    while (first != screen && !(screen->isAncestorOf(first) && first->isVisible() && first->isEnabled() &&
                                (first->focusPolicy() & Qt::TabFocus))) {
        first = first->nextInFocusChain();
    }
    if (first == screen) {
        return hasControls ? QStringLiteral("no stop at all") : QString();
    }
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    QStringList found;
    for (int i = 0; i < 100; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || visited.contains(focused)) {
            break;
        }
        visited.append(focused);
        if (screen->isAncestorOf(focused)) {
            if (const QString problem = TabStops::problem(focused); !problem.isEmpty()) {
                found.append(problem);
            }
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    if (!hasControls) {
        found.append(QStringLiteral("stops in a screen that only shows"));
    }
    return found.join(QStringLiteral("; "));
}

} // namespace TabStops
