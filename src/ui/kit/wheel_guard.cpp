#include "kit/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The value-holding widget the wheel turns over: the widget itself or the one it is part of (the
// text input inside a number input).
QWidget* valueWidgetAt(QWidget* widget)
{
    for (QWidget* current = widget; current && !current->isWindow(); current = current->parentWidget()) {
        if (WheelGuard::changesValueByWheel(current)) {
            return current;
        }
    }
    return nullptr;
}

bool hasKeyboardFocus(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// The scroll area whose page holds the widget, or null.
QAbstractScrollArea* scrollAreaAround(QWidget* widget)
{
    for (QWidget* current = widget->parentWidget(); current; current = current->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(current); area && area->viewport()->isAncestorOf(widget)) {
            return area;
        }
        if (current->isWindow()) {
            break;
        }
    }
    return nullptr;
}

} // namespace

WheelGuard::WheelGuard(QObject* parent)
    : QObject(parent)
{}

bool WheelGuard::changesValueByWheel(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        // Qt gives drop-downs and number inputs the focus on a turn of the wheel; only a click or Tab may.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && changesValueByWheel(widget) && widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) {
        return false;
    }
    QWidget* control = valueWidgetAt(static_cast<QWidget*>(watched));
    if (!control || hasKeyboardFocus(control)) {
        return false;
    }
    // The page scrolls instead, as if the control were not there.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (QAbstractScrollArea* area = scrollAreaAround(control)) {
        QWidget* page = area->viewport();
        QWheelEvent scroll(page->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(page, &scroll);
    }
    event->accept();
    return true;
}
