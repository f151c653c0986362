/*
 * Keeps a screen's title and open state; finish() and the destructor share one path, so finished
 * goes out at most once.
 */
#include "screen.h"

Screen::Screen(QString title, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
{}

Screen::~Screen()
{
    finish();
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
    // Cleared before the signal, so that a slot calling finish() again returns at the check above.
    m_open = false;
    Q_EMIT finished(result);
}
