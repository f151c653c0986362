/*
 * A wrapping plain-text label that remembers recent heights and puts off mouse selection until the
 * pointer arrives. Layout questions go through heightForWidth, which first compares the label's
 * present shape with the measured one. Font and style changes are not part of that shape, so
 * changeEvent clears the heights for them.
 */
#include "kit/text_label.h"

#include "kit/app_style.h"

#include <QEvent>

TextLabel::TextLabel(const QString& text, const char* role, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setProperty("role", QString::fromLatin1(role));
}

void TextLabel::setRole(const char* role)
{
    AppStyle::setStyleProperty(this, "role", QString::fromLatin1(role));
}

void TextLabel::setSelectable(bool selectable)
{
    m_selectable = selectable;
    if (!selectable) {
        setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    } else if (underMouse()) {
        // With the pointer already inside, no enter event would come to switch selection on.
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
}

void TextLabel::enterEvent(QEnterEvent* event)
{
    if (m_selectable && !(textInteractionFlags() & Qt::TextSelectableByMouse)) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    QLabel::enterEvent(event);
}

int TextLabel::heightForWidth(int width) const
{
    const Shape now = shape();
    // Compared on each question because QLabel's setters, such as setText, are not virtual and
    // cannot be caught here.
    if (!(now == m_measured)) {
        m_measured = now;
        m_heights.fill(Height());
    }
    for (const Height& known : m_heights) {
        if (known.width == width) {
            return known.height;
        }
    }
    const int height = QLabel::heightForWidth(width);
    // The four slots are reused in turn, so a fifth new width replaces the first. Unused slots
    // hold width -1.
    m_heights[m_nextHeight++ % m_heights.size()] = {width, height};
    return height;
}

void TextLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_heights.fill(Height());
    }
    QLabel::changeEvent(event);
}

TextLabel::Shape TextLabel::shape() const
{
    return {text(), textFormat(), textInteractionFlags(), wordWrap(), margin(), indent(), contentsMargins()};
}
