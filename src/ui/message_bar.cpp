/*
 * Shows a short message over the bottom of a window and hides it after a set time. The bar is a
 * direct child of the window, which is how it is found from any widget inside. It sits outside any
 * layout, so it watches the window's events and places itself again when the window changes.
 */
#include "message_bar.h"

#include "palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString background(MessageBar::Kind kind)
{
    switch (kind) {
    case MessageBar::Kind::Success:
        return QColor::fromRgba(Palette::green).name();
    case MessageBar::Kind::Failure:
        return QColor::fromRgba(Palette::red).name();
    case MessageBar::Kind::Warning:
        return QColor::fromRgba(Palette::amber).name();
    case MessageBar::Kind::Plain:
        break;
    }
    return QStringLiteral("#1E293B");
}

} // namespace

MessageBar::MessageBar(QWidget* window)
    : QWidget(window)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("messageBar"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    m_label->setObjectName(QStringLiteral("messageBarText"));
    m_label->setWordWrap(true);
    m_label->setAccessibleName(QStringLiteral("Pesan"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
    hide();
}

// Gives null for a null widget or a window without a bar, so callers must check.
MessageBar* MessageBar::of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MessageBar::showMessage(const QString& text, Kind kind)
{
    m_kind = kind;
    m_label->setText(text);
    setStyleSheet(
        QStringLiteral("#messageBar { background: %1; border-radius: 8px; } #messageBarText { color: white; }")
            .arg(background(kind)));
    // Placed after the text is set, because the height depends on how the new text wraps.
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a new message gets its full time even if it
    // replaces another.
    m_timer.start(m_duration);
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
    // At most 640 wide with 16 free on each side: a window 1000 wide gives 640 at x = 180, one 400
    // wide gives 368 at x = 16.
    const int width = std::min(window->width() - 2 * margin, 640);
    // A layout without a height for this width reports a value that is not positive; the size hint
    // then serves.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}
