// A pressable widget for screen readers: a button (or a radio button for a choice) with its name,
// its press action and, for a choice, whether it is chosen.
#pragma once

#include <QAccessibleWidget>

class Pressable;

class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget* widget, Pressable* pressable);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    Pressable* m_pressable;
};
