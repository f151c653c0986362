/*
 * Shows one message at a time over the bottom of a window and hides it again when a single-shot
 * timer runs out. The static post() calls find the bar through any widget of the window and hand
 * the text to showMessage(), which fills, places and shows the bar before it tells screen readers.
 * The bar sets its own geometry, so it watches the window's events and runs place() again when the
 * window's size or layout changes.
 */
#include "kit/message_bar.h"

#include "kit/app_style.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString kindName(MessageBar::Kind kind)
{
    switch (kind) {
    case MessageBar::Kind::Success:
        return QStringLiteral("success");
    case MessageBar::Kind::Failure:
        return QStringLiteral("failure");
    case MessageBar::Kind::Warning:
        return QStringLiteral("warning");
    case MessageBar::Kind::Plain:
        break;
    }
    return QStringLiteral("plain");
}

} // namespace

MessageBar::MessageBar(QWidget* window)
    : QWidget(window)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("kind", kindName(m_kind));
    m_label->setObjectName(QStringLiteral("messageBarText"));
    // Messages often come from the hub: never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

MessageBar* MessageBar::of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    // Only direct children are searched, so a bar is found only if it was built on the top-level
    // window itself.
    return window ? window->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MessageBar::post(const QWidget* from, const QString& text, Kind kind)
{
    post(of(from), text, kind);
}

void MessageBar::post(MessageBar* bar, const QString& text, Kind kind)
{
    if (bar) {
        bar->showMessage(text, kind);
    }
}

void MessageBar::showMessage(const QString& text, Kind kind)
{
    m_kind = kind;
    m_label->setText(text);
    // Screen readers read the message itself, and hear it when it appears.
    setAccessibleName(text);
    m_label->setAccessibleName(text);
    AppStyle::setStyleProperty(this, "kind", kindName(kind));
    // Placed after the text is set, since the height depends on how the new text wraps.
    place();
    show();
    raise();
    // Starting a running timer begins it anew: a message posted 3 seconds after another still gets
    // its full 4 seconds.
    m_timer.start(m_duration);
    QAccessibleEvent nameChanged(m_label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString MessageBar::text() const
{
    return m_label->text();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBar::place()
{
    const QWidget* window = parentWidget();
    const int margin = 16;
    const int width = std::min(window->width() - 2 * margin, 640);
    // A height of zero or less means the layout has none for this width, and the size hint serves
    // instead. In a window of 1000 by 700 the bar is 640 wide at x 180; if it is 44 high, it
    // starts at y 640.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}
