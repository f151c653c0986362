#include "kit/list_detail_layout.h"

#include "async_task.h"
#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/screen.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QApplication>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The page that holds a detail while it is pushed over a narrow layout; the layout takes the detail
// back when it is wide again.
class PushedDetail : public Screen
{
public:
    PushedDetail(const QString& title, ListDetailLayout* owner)
        : Screen(title)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("pushedDetail"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~PushedDetail() override
    {
        finish();
        // A detail still held goes with the page: closed now, while the page can still hear it.
        if (m_detail) {
            m_detail->finish();
        }
    }

    // Takes the detail in once the page is in the window: moving a widget within one window
    // polishes it once, through a window of its own twice.
    void adopt(Screen* detail)
    {
        m_detail = detail;
        layout()->addWidget(detail);
        detail->show();
        connect(detail, &Screen::titleChanged, this, &Screen::setTitle);
        // A detail that closes itself takes its page along.
        connect(detail, &Screen::finished, this, [this](const QVariant& result) { finish(result); });
    }

    // The detail leaves the page, which then closes without a word.
    Screen* release()
    {
        m_released = true;
        Screen* detail = m_detail;
        if (detail) {
            disconnect(detail, nullptr, this, nullptr);
            layout()->removeWidget(detail);
        }
        m_detail = nullptr;
        return detail;
    }

    // The layout goes away before the page: the page closes on its own from now on.
    void forget() { m_owner = nullptr; }

    QCoro::Task<bool> mayLeave() override { return m_detail ? m_detail->mayLeave() : Screen::mayLeave(); }

protected:
    void closing() override
    {
        if (!m_released && m_owner) {
            m_owner->pushedClosed();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        Screen::resizeEvent(event);
        if (m_owner && !m_released && isVisible()) {
            m_owner->pushedResized();
        }
    }

private:
    QPointer<Screen> m_detail;
    QPointer<ListDetailLayout> m_owner;
    bool m_released = false;
};

namespace {

// Beside the list, the detail's window-wide shortcuts that the list has too (F5 on two pages) are
// the list's: two of them at once would both wait for the other.
void shareShortcuts(const QWidget* list, const QWidget* detail, bool beside)
{
    QList<QKeySequence> taken;
    for (const QShortcut* shortcut : list->findChildren<QShortcut*>()) {
        if (shortcut->context() == Qt::WindowShortcut) {
            taken.append(shortcut->keys());
        }
    }
    for (QShortcut* shortcut : detail->findChildren<QShortcut*>()) {
        const QList<QKeySequence> keys = shortcut->keys();
        if (shortcut->context() == Qt::WindowShortcut &&
            std::any_of(keys.cbegin(), keys.cend(),
                        [&taken](const QKeySequence& key) { return taken.contains(key); })) {
            shortcut->setEnabled(!beside);
        }
    }
}

} // namespace

ListDetailLayout::ListDetailLayout(QWidget* list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_pane(new QWidget(this))
    , m_paneLayout(new QVBoxLayout(m_pane))
    , m_placeholder(new QWidget(m_pane))
    , m_placeholderIcon(new IconLabel(Icon::inbox, Tone::neutral, 48, m_placeholder))
    , m_placeholderText(new TextLabel(QString(), AppStyle::Role::secondary, m_placeholder))
{
    setObjectName(QStringLiteral("listDetailLayout"));
    list->setParent(this);
    m_pane->setObjectName(QStringLiteral("detailPane"));
    m_paneLayout->setContentsMargins(0, 0, 0, 0);
    m_paneLayout->setSpacing(0);
    m_placeholder->setObjectName(QStringLiteral("detailPlaceholder"));
    m_placeholderText->setObjectName(QStringLiteral("detailPlaceholderText"));
    m_placeholderText->setAlignment(Qt::AlignCenter);
    auto* placeholder = new QVBoxLayout(m_placeholder);
    placeholder->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    placeholder->setSpacing(Spacing::item);
    placeholder->addStretch(1);
    placeholder->addWidget(m_placeholderIcon, 0, Qt::AlignHCenter);
    placeholder->addWidget(m_placeholderText);
    placeholder->addStretch(2);
    m_paneLayout->addWidget(m_placeholder);
    m_pane->hide();
}

ListDetailLayout::~ListDetailLayout()
{
    // The detail in the pane goes with the layout, saying nothing to it.
    if (m_detail) {
        disconnect(m_detail, nullptr, this, nullptr);
    }
    // A pushed detail belongs to the list it was chosen in: it closes with the layout.
    if (PushedDetail* page = m_pushed) {
        page->forget();
        page->finish();
    }
}

void ListDetailLayout::setPush(Push push)
{
    m_push = std::move(push);
}

void ListDetailLayout::setPlaceholder(const QString& text, Icon icon)
{
    m_placeholderText->setText(text);
    m_placeholderIcon->setIcon(icon, Tone::neutral);
}

bool ListDetailLayout::isDetailPushed() const
{
    return m_pushed != nullptr;
}

QSize ListDetailLayout::sizeHint() const
{
    return m_list->sizeHint();
}

QSize ListDetailLayout::minimumSizeHint() const
{
    return m_list->minimumSizeHint();
}

int ListDetailLayout::listWidth() const
{
    // The detail keeps its minimum once both show; the list takes what is left, within its own bounds.
    return std::clamp(std::min(width() * 3 / 8, width() - detailMinimumWidth), listMinimumWidth, listMaximumWidth);
}

void ListDetailLayout::place(bool wide)
{
    const bool aside = !wide && m_detail && !m_pushed;
    if (wide) {
        const int list = listWidth();
        m_list->setGeometry(0, 0, list, height());
        m_pane->setGeometry(list + 1, 0, width() - list - 1, height());
        m_pane->show();
        m_list->show();
    } else if (aside) {
        m_pane->setGeometry(rect());
        m_pane->show();
        // The keyboard stays on the page: in the list, it moves to the detail before the list goes,
        // and comes back to where it was when the list does.
        if (QWidget* focused = QApplication::focusWidget(); focused && m_list->isAncestorOf(focused)) {
            m_listFocus = focused;
            m_detail->setFocus(Qt::OtherFocusReason);
        }
        m_list->hide();
    } else {
        m_pane->hide();
        m_list->setGeometry(rect());
        m_list->show();
    }
    // A detail that is being asked whether it may leave stays asked while the list stays aside.
    setState(wide    ? State::beside
             : aside ? (m_state == State::askingToLeave ? State::askingToLeave : State::detailAlone)
                     : State::listAlone);
    update();
}

void ListDetailLayout::setState(State state)
{
    const bool wasAside = isListAside();
    m_state = state;
    if (isListAside() == wasAside) {
        return;
    }
    if (m_detail && !m_pushed) {
        shareShortcuts(m_list, m_detail, !isListAside());
    }
    updateInnerStep();
}

void ListDetailLayout::updateInnerStep()
{
    Screen* screen = Screen::of(parentWidget());
    const bool offer = isListAside() && m_detail && isVisible() && screen;
    if (m_stepScreen && (!offer || m_stepScreen != screen)) {
        m_stepScreen->withdrawInnerStep(this);
        m_stepScreen = nullptr;
    }
    if (offer) {
        m_stepScreen = screen;
        screen->offerInnerStep(this, {m_detail->title(), [this] { AsyncTask::start(stepBack(this)); }});
    }
}

QCoro::Task<> ListDetailLayout::stepBack(QPointer<ListDetailLayout> self)
{
    const QPointer<Screen> detail = self->m_detail.data();
    if (self->m_state != State::detailAlone || !detail) {
        co_return;
    }
    self->m_state = State::askingToLeave;
    auto asking = detail->mayLeave();
    const bool leave = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    if (self->m_state == State::askingToLeave) {
        self->m_state = State::detailAlone;
    }
    // Only the detail that was asked goes, and only while the list is still aside for it.
    if (!leave || !detail || self->m_detail != detail || !self->isListAside()) {
        co_return;
    }
    const QVariant key = self->m_key;
    self->closeDetail();
    self->announceReturn(key);
}

void ListDetailLayout::announceReturn(const QVariant& key)
{
    // The navigation gives the keyboard to what shows under the detail first.
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            if (Screen::isOpenAt(this)) {
                Q_EMIT returnedToList(key);
            }
        },
        Qt::QueuedConnection);
}

void ListDetailLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible()) {
        m_besideWidth = window()->width() - width();
    }
    const bool wide = width() >= wideWidth;
    const bool changed = wide != isWide();
    place(wide);
    if (changed) {
        Q_EMIT wideChanged(wide);
    }
}

void ListDetailLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_besideWidth = window()->width() - width();
    updateInnerStep();
}

void ListDetailLayout::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateInnerStep();
}

void ListDetailLayout::paintEvent(QPaintEvent*)
{
    if (!isWide()) {
        return;
    }
    // The rule between the panes.
    QPainter painter(this);
    painter.fillRect(QRect(m_list->geometry().right() + 1, 0, 1, height()),
                     QColor::fromRgba(Palette::current().divider));
}

void ListDetailLayout::showInPane(Screen* detail, bool beside)
{
    shareShortcuts(m_list, detail, beside);
    m_placeholder->hide();
    m_paneLayout->addWidget(detail);
    detail->show();
}

bool ListDetailLayout::push(Screen* detail)
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    const bool focusInDetail = focused && detail->isAncestorOf(focused);
    shareShortcuts(m_list, detail, false);
    auto* page = new PushedDetail(detail->title(), this);
    m_pushed = page;
    if (!m_push || !m_push(page)) {
        m_pushed = nullptr;
        delete page;
        return false;
    }
    page->adopt(detail);
    if (focusInDetail && focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void ListDetailLayout::pushedResized()
{
    // Once the resize settled: each call looks at the page as it is then, so the first that finds it
    // wide enough takes the detail back and the others find nothing left to take.
    QMetaObject::invokeMethod(this, &ListDetailLayout::takeBack, Qt::QueuedConnection);
}

void ListDetailLayout::takeBack()
{
    if (!m_pushed || !m_pushed->isVisible() || m_pushed->window()->width() - m_besideWidth < wideWidth) {
        return;
    }
    QPointer<QWidget> focused = QApplication::focusWidget();
    PushedDetail* page = m_pushed;
    m_pushed = nullptr;
    Screen* detail = page->release();
    const bool focusInDetail = focused && detail && detail->isAncestorOf(focused);
    if (detail) {
        showInPane(detail, true);
    }
    place(true);
    // The page goes; the layout shows under it again, with the list and the detail side by side.
    page->finish();
    if (focusInDetail && focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    // The page's going lays the layout out again, which tells of its width itself when it changed.
    if (isWide()) {
        Q_EMIT wideChanged(true);
    }
}

void ListDetailLayout::pushedClosed()
{
    const QVariant key = m_key;
    Screen* detail = m_detail;
    m_pushed = nullptr;
    m_detail = nullptr;
    m_key = QVariant();
    if (detail) {
        disconnect(detail, nullptr, this, nullptr);
        // It goes with its page.
        detail->finish();
    }
    Q_EMIT detailChanged(m_key);
    announceReturn(key);
}

void ListDetailLayout::discard()
{
    Screen* detail = m_detail;
    if (!detail) {
        return;
    }
    m_detail = nullptr;
    m_key = QVariant();
    disconnect(detail, nullptr, this, nullptr);
    if (PushedDetail* page = m_pushed) {
        m_pushed = nullptr;
        page->release();
        // It goes with its page.
        detail->finish();
        page->finish();
        return;
    }
    m_paneLayout->removeWidget(detail);
    detail->hide();
    detail->finish();
    detail->deleteLater();
    m_placeholder->show();
}

void ListDetailLayout::openDetail(const QVariant& key, const MakeDetail& make)
{
    if (m_detail && m_key == key) {
        return;
    }
    Screen* detail = make ? make() : nullptr;
    if (!detail) {
        return;
    }
    // With the list aside, the next detail takes the place of the one on show.
    const bool inPane = isWide() || isListAside();
    discard();
    m_key = key;
    m_detail = detail;
    connect(detail, &Screen::finished, this, [this, detail] {
        if (m_detail == detail && !m_pushed) {
            const bool aside = isListAside();
            const QVariant key = m_key;
            closeDetail();
            if (aside) {
                announceReturn(key);
            }
        }
    });
    connect(detail, &Screen::titleChanged, this, &ListDetailLayout::updateInnerStep);
    if (inPane) {
        detail->setParent(m_pane);
        showInPane(detail, isWide());
    } else if (!push(detail)) {
        m_detail = nullptr;
        m_key = QVariant();
        detail->deleteLater();
        place(isWide());
        return;
    }
    place(isWide());
    updateInnerStep();
    Q_EMIT detailChanged(m_key);
}

void ListDetailLayout::closeDetail()
{
    if (!m_detail) {
        return;
    }
    if (m_pushed) {
        // Its page closes, and the layout hears of it as of a step back.
        m_pushed->finish();
        return;
    }
    const bool aside = isListAside();
    if (aside) {
        // The list shows before the detail goes, so the keyboard has somewhere to come back to.
        m_list->setGeometry(rect());
        m_list->show();
    }
    discard();
    place(isWide());
    if (const QPointer<QWidget> focus = std::exchange(m_listFocus, nullptr); aside && focus && focus->isVisible()) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT detailChanged(m_key);
}
