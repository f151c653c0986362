/*
 * Gathers a pull from mouse drags and wheel turns in m_pulled and asks for a refresh once it
 * reaches the threshold. Pulls and the shortcut meet in requestRefresh(), which enters the
 * refreshing state before it emits. Whoever handles the signal must call setRefreshing(false) when
 * done; until then further pulls and requests are ignored.
 */
#include "kit/pull_to_refresh_page.h"

#include "kit/spacing.h"

#include "kit/overlay.h"
#include "kit/shortcut_registry.h"

#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

PullToRefreshPage::PullToRefreshPage(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pullToRefreshPage"));
    // Lets the content fill the viewport, so a drag can also start in the empty space below short
    // content.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The page scrolls with the wheel and the keys of what it holds; it is no stop of its own for Tab.
    setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("pageContent"));
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    outer->setSpacing(Spacing::section);
    m_indicator = new QLabel(content);
    m_indicator->setObjectName(QStringLiteral("refreshIndicator"));
    m_indicator->setAlignment(Qt::AlignCenter);
    m_indicator->setProperty("role", QStringLiteral("refreshIndicator"));
    m_indicator->hide();
    outer->addWidget(m_indicator);
    m_layout = new QVBoxLayout;
    m_layout->setSpacing(Spacing::section);
    outer->addLayout(m_layout);
    // Takes up the spare height, so short content stays at the top.
    outer->addStretch(1);
    setWidget(content);
    content->installEventFilter(this);

    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(wheelRestMs);
    connect(&m_wheelRest, &QTimer::timeout, this, [this] {
        m_wheelScrolled = false;
        // A drag in progress keeps its pull; its own release settles that.
        if (!m_dragStart && m_pulled > 0) {
            m_pulled = 0;
            m_indicator->setVisible(m_refreshing);
        }
    });

    // Window-wide, so the keys work wherever the focus is; a page hidden behind another has none.
    auto* shortcut = ShortcutRegistry::make(ShortcutRegistry::Id::reload, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // A dialog or sheet on top has the keys; the page under it waits.
        if (!Overlay::topmostIn(this)) {
            requestRefresh();
        }
    });
}

void PullToRefreshPage::setRefreshing(bool refreshing)
{
    m_refreshing = refreshing;
    // Any pull under way is dropped, both when a refresh starts and when it ends.
    m_pulled = 0;
    m_indicator->setText(QStringLiteral("Memuat ulang..."));
    m_indicator->setVisible(refreshing);
}

bool PullToRefreshPage::atTop() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->minimum();
}

void PullToRefreshPage::pullBy(qreal distance)
{
    if (m_refreshing) {
        return;
    }
    // Never below zero: a pull of 30 followed by -50 gives 0, so the next pull starts afresh.
    m_pulled = std::max<qreal>(0, m_pulled + distance);
    m_indicator->setVisible(m_pulled > 0);
    m_indicator->setText(m_pulled >= threshold ? QStringLiteral("Lepas untuk memuat ulang")
                                               : QStringLiteral("Tarik untuk memuat ulang"));
}

void PullToRefreshPage::endPull()
{
    // Read before the pull is cleared, since the request comes last: it shows the indicator again
    // with the reloading text.
    const bool farEnough = m_pulled >= threshold;
    m_pulled = 0;
    if (!m_refreshing) {
        m_indicator->hide();
    }
    if (farEnough) {
        requestRefresh();
    }
}

void PullToRefreshPage::requestRefresh()
{
    if (m_refreshing) {
        return;
    }
    // Set before the signal, so a listener that finishes at once and calls setRefreshing(false) is
    // not overruled afterwards.
    setRefreshing(true);
    Q_EMIT refreshRequested();
}

void PullToRefreshPage::wheelEvent(QWheelEvent* event)
{
    // A wheel has no release: a turn upwards at the top that adds up past the threshold counts.
    const int delta = event->angleDelta().y();
    // Each wheel event restarts the timer, so the turn ends 500 ms after its last one.
    m_wheelRest.start();
    if (delta > 0 && atTop() && !m_wheelScrolled) {
        // A usual wheel notch reports 120, which makes 40 pixels of pull, so two notches reach the
        // threshold of 80.
        pullBy(delta / 3.0);
        if (m_pulled >= threshold) {
            endPull();
        }
        event->accept();
        return;
    }
    // Turning back down gives up the pull, and the event goes on to scroll the page.
    if (delta < 0 && m_pulled > 0) {
        m_pulled = 0;
        m_indicator->setVisible(m_refreshing);
    }
    // Upward turns that get here scroll the page. Marking them keeps the same turn from becoming a
    // pull once it arrives at the top.
    if (delta > 0) {
        m_wheelScrolled = true;
    }
    QScrollArea::wheelEvent(event);
}

bool PullToRefreshPage::eventFilter(QObject* watched, QEvent* event)
{
    // Presses that the content's own controls do not take reach the content widget.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && atTop()) {
            // Kept in global coordinates, because the content shifts under the pointer when the
            // indicator appears.
            m_dragStart = mouse->globalPosition();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragStart) {
            const qreal distance = static_cast<QMouseEvent*>(event)->globalPosition().y() - m_dragStart->y();
            // The distance is measured from the start of the drag, not from the last move, so the
            // old value must go first: moves to 50 and then 85 pixels mean 85, not 135.
            m_pulled = 0;
            pullBy(distance);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragStart) {
            m_dragStart.reset();
            endPull();
            return true;
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
