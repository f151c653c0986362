/*
 * Covers a window with a child widget that follows the window's size through an event filter. A
 * click beside the panel, Escape, a closing screen and the loss of the source widget all end in
 * finish(), which hides the overlay, gives the focus back, emits the result and schedules
 * deletion. m_open makes sure that one opening reports one result, even when the overlay is
 * destroyed while open.
 */
#include "kit/overlay.h"

#include "kit/finished_awaiter.h"
#include "kit/screen.h"
#include "palette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Overlay::Overlay(QWidget* inWindow)
    : QWidget(inWindow->window())
    , m_panel(new QWidget(this))
{
    m_panel->setObjectName(QStringLiteral("overlayPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    parentWidget()->installEventFilter(this);
    // Walks outwards through the screens around the widget, so closing an outer one dismisses the
    // overlay too.
    for (Screen* owner = Screen::of(inWindow); owner; owner = Screen::of(owner->parentWidget())) {
        connect(owner, &Screen::finished, this, [this] { finish(); });
    }
    // If the widget is the window itself, the overlay is its child and is destroyed with it.
    if (inWindow != parentWidget()) {
        connect(inWindow, &QObject::destroyed, this, [this] { finish(); });
    }
    hide();
}

Overlay::~Overlay()
{
    if (m_open) {
        // Cleared before the signal, so a finish() called by a listener returns at once.
        m_open = false;
        Q_EMIT finished(QVariant());
    }
}

void Overlay::open()
{
    // Focus in another window, or already inside the overlay, is not remembered.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window() && !isAncestorOf(focus)) {
        m_focusBefore = focus;
    }
    m_open = true;
    setGeometry(parentWidget()->rect());
    placePanel();
    show();
    raise();
    // Taken before opened(), so a subclass can move the focus on to one of its controls.
    setFocus();
    opened();
}

QCoro::Task<QVariant> Overlay::exec()
{
    open();
    co_return co_await FinishedAwaiter<Overlay>(this);
}

void Overlay::finish(const QVariant& result)
{
    if (!m_open) {
        return;
    }
    // Cleared before hiding: if hiding moves the focus, focusNextPrevChild() must no longer hold
    // it inside.
    m_open = false;
    hide();
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled()) {
        // Done before the signal, so a listener that moves the focus has the last word.
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT finished(result);
    // Deletion waits for the event loop, because callers such as mousePressEvent() still use the
    // overlay after this returns.
    deleteLater();
}

void Overlay::escape()
{
    if (m_dismissible) {
        finish();
    }
}

Overlay* Overlay::topmostIn(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    if (!window) {
        return nullptr;
    }
    // Raising moves a child to the end of its parent's list, so the last open one is on top.
    const auto overlays = window->findChildren<Overlay*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        // A finished overlay stays in the list until its deferred deletion runs, so it has to be
        // skipped.
        if ((*it)->isOpen()) {
            return *it;
        }
    }
    return nullptr;
}

void Overlay::placePanel()
{
    m_panel->setGeometry(panelGeometry());
}

bool Overlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel();
    }
    return QWidget::eventFilter(watched, event);
}

bool Overlay::focusNextPrevChild(bool next)
{
    // Closing, it lets the focus go.
    if (!m_open) {
        return QWidget::focusNextPrevChild(next);
    }
    QWidget* from = QApplication::focusWidget();
    if (!from || (from != this && !isAncestorOf(from))) {
        from = this;
    }
    // The focus chain runs through the whole window and comes round again.
    for (QWidget* candidate = next ? from->nextInFocusChain() : from->previousInFocusChain(); candidate != from;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        // The overlay itself holds the focus only until a control takes it.
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            !candidate->focusProxy() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // With no control to go to, Tab still counts as handled; false would let it move on to the
    // screen beneath.
    return true;
}

void Overlay::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()) && m_dismissible) {
        finish();
    }
    // Accepted even when nothing closes, so the press does not travel on to the window.
    event->accept();
}

void Overlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Overlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The scrim darkens whatever shows beneath, in either variant.
    QColor backdrop = QColor::fromRgba(Palette::light.text);
    backdrop.setAlpha(Palette::currentScheme() == Palette::Scheme::dark ? 160 : 110);
    painter.fillRect(rect(), backdrop);
}
