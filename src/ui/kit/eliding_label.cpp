/*
 * Keeps the whole text in m_full and gives QLabel only the part that fits. showFitting works that
 * part out again after a new text, a resize or a font or style change, while the size hints are
 * computed from m_full, so that cutting the text does not shrink the width the label asks for.
 */
#include "kit/eliding_label.h"

#include <QEvent>

namespace {

// What stays of a text cut as short as it can be: a few letters and the ellipsis.
const QString shortest = QStringLiteral("Mmm\u2026");

} // namespace

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFullText(text);
}

void ElidingLabel::setFullText(const QString& text)
{
    m_full = text;
    setAccessibleName(text);
    showFitting();
    // The hints depend on m_full, so the layout must ask again even when the shown text stays the
    // same.
    updateGeometry();
}

int ElidingLabel::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

QSize ElidingLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    // Swaps the shown text's width for the whole one's: a hint of 130 with 120 shown of 200
    // becomes 210.
    hint.rwidth() += textWidth(m_full) - textWidth(text());
    return hint;
}

QSize ElidingLabel::minimumSizeHint() const
{
    QSize hint = QLabel::sizeHint();
    hint.rwidth() += std::min(textWidth(m_full), textWidth(shortest)) - textWidth(text());
    return hint;
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        showFitting();
    }
}

void ElidingLabel::showFitting()
{
    const int room = contentsRect().width() - 2 * margin();
    const QString shown =
        textWidth(m_full) <= room ? m_full : fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, room));
    if (shown != text()) {
        QLabel::setText(shown);
    }
    const bool cut = shown != m_full;
    // A tool tip set from outside is left alone; only one set here is replaced or removed.
    if (cut && (toolTip().isEmpty() || m_tipIsOurs)) {
        setToolTip(m_full);
        m_tipIsOurs = true;
    } else if (!cut && m_tipIsOurs) {
        setToolTip(QString());
        m_tipIsOurs = false;
    }
}
