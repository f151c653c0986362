// Tells a coroutine, after each wait, whether the widget it works for may still be touched.
#pragma once

#include "kit/screen.h"

#include <QPointer>

// Valid while the widget exists and the screen that holds it (if any) is open: a reply that arrives
// after the screen closed, or after the widget was deleted, is dropped.
template<typename T>
class ScreenGuard
{
public:
    explicit ScreenGuard(T* widget)
        : m_widget(widget)
    {}

    bool isValid() const { return m_widget && Screen::isOpenAt(m_widget.data()); }
    explicit operator bool() const { return isValid(); }
    T* operator->() const { return m_widget.data(); }
    T* get() const { return m_widget.data(); }

private:
    QPointer<T> m_widget;
};
