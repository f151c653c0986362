#include "app/navigation_stack.h"

#include "async_task.h"
#include "kit/clear_layout.h"
#include "kit/finished_awaiter.h"
#include "kit/icon_font.h"
#include "kit/overlay.h"
#include "kit/screen.h"
#include "kit/shortcut_registry.h"
#include "kit/shortcut_sheet.h"
#include "kit/tone_colors.h"
#include "kit/type_scale.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title bar's buttons are large enough to hit without aiming.
constexpr int titleButtonSize = 40;

} // namespace

NavigationStack::NavigationStack(QWidget* parent)
    : QWidget(parent)
    , m_titleBar(new QWidget(this))
    , m_backButton(new QToolButton(m_titleBar))
    , m_title(new QLabel(m_titleBar))
    , m_actions(new QHBoxLayout)
    , m_searchButton(new QToolButton(m_titleBar))
    , m_pages(new QStackedLayout)
{
    m_titleBar->setObjectName(QStringLiteral("navigationTitleBar"));
    m_backButton->setObjectName(QStringLiteral("navigationBackButton"));
    m_backButton->setAccessibleName(QStringLiteral("Kembali"));
    m_backButton->setToolTip(QStringLiteral("Kembali"));
    m_backButton->setIcon(IconFont::icon(Icon::back, ToneColors::color(Tone::neutral)));
    m_backButton->setIconSize(QSize(24, 24));
    m_backButton->setMinimumSize(titleButtonSize, titleButtonSize);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_backButton->setAutoRaise(true);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setFont(TypeScale::font(m_title->font(), TypeScale::Size::barTitle, QFont::Bold));

    auto* barLayout = new QHBoxLayout(m_titleBar);
    barLayout->setContentsMargins(8, 8, 16, 8);
    barLayout->addWidget(m_backButton);
    barLayout->addWidget(m_title, 1);
    m_actions->setSpacing(4);
    barLayout->addLayout(m_actions);
    m_searchButton->setObjectName(QStringLiteral("navigationSearchButton"));
    m_searchButton->setAccessibleName(QStringLiteral("Cari"));
    m_searchButton->setToolTip(
        QStringLiteral("Cari (%1)").arg(ShortcutRegistry::entry(ShortcutRegistry::Id::quickSearch).keysLabel()));
    m_searchButton->setIcon(IconFont::icon(Icon::search, ToneColors::color(Tone::neutral)));
    m_searchButton->setIconSize(QSize(24, 24));
    m_searchButton->setMinimumSize(titleButtonSize, titleButtonSize);
    m_searchButton->setCursor(Qt::PointingHandCursor);
    m_searchButton->setAutoRaise(true);
    m_searchButton->hide();
    barLayout->addWidget(m_searchButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addLayout(m_pages, 1);

    connect(m_backButton, &QToolButton::clicked, this, &NavigationStack::requestBack);
    // An open overlay takes Escape first, and while one is open nothing under it goes back.
    auto* escape = ShortcutRegistry::make(ShortcutRegistry::Id::back, this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (Overlay* overlay = Overlay::topmostIn(this)) {
            overlay->escape();
        } else {
            requestBack();
        }
    });
    auto* altLeft = ShortcutRegistry::make(ShortcutRegistry::Id::backAlternative, this);
    connect(altLeft, &QShortcut::activated, this, [this] {
        if (!Overlay::topmostIn(this)) {
            requestBack();
        }
    });
    auto* search = ShortcutRegistry::make(ShortcutRegistry::Id::quickSearch, this);
    connect(search, &QShortcut::activated, this, [this] {
        if (m_search && !Overlay::topmostIn(this)) {
            m_search->trigger();
        }
    });
    connect(m_searchButton, &QToolButton::clicked, this, [this] {
        if (m_search) {
            m_search->trigger();
        }
    });
    auto* sheet = ShortcutRegistry::make(ShortcutRegistry::Id::shortcutSheet, this);
    connect(sheet, &QShortcut::activated, this, [this] { ShortcutSheet::show(this); });
    updateTitleBar();
}

void NavigationStack::setSearch(QAction* search)
{
    m_search = search;
    m_searchButton->setVisible(search);
    if (search) {
        connect(search, &QObject::destroyed, m_searchButton, [this] { m_searchButton->hide(); });
    }
}

// The search begins at the parent, so a stack passed in finds an enclosing stack, never itself.
NavigationStack* NavigationStack::of(const QWidget* widget)
{
    for (QWidget* current = widget ? widget->parentWidget() : nullptr; current; current = current->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(current)) {
            return stack;
        }
    }
    return nullptr;
}

// The stack is looked up at each call, not when the function is made, so the widget may be moved
// or deleted in between. On false the screen has not been touched and is still the caller's to
// delete.
std::function<bool(Screen*)> NavigationStack::pusherFor(QWidget* widget)
{
    return [from = QPointer<QWidget>(widget)](Screen* screen) {
        NavigationStack* stack = from ? NavigationStack::of(from) : nullptr;
        if (!stack) {
            return false;
        }
        AsyncTask::start(stack->push(screen));
        return true;
    };
}

NavigationStack::~NavigationStack()
{
    // Openers still waiting learn that their screens closed.
    const auto screens = m_screens;
    // finish() runs remove() at once, which edits m_screens, hence the copy. Going from the bottom
    // up, the top changes only with the last screen.
    for (const QPointer<Screen>& screen : screens) {
        if (screen) {
            screen->finish();
        }
    }
}

Screen* NavigationStack::top() const
{
    return m_screens.isEmpty() ? nullptr : m_screens.last().data();
}

// Needs a screen that is not null. The focus of the screen below is noted before the page
// switches, because hiding that screen would move the focus away.
void NavigationStack::add(Screen* screen)
{
    if (Screen* below = top()) {
        // Focus outside the screen below, on the back button for instance, is not remembered; that
        // screen then gets the focus itself on return.
        if (QWidget* focus = QApplication::focusWidget(); focus && (focus == below || below->isAncestorOf(focus))) {
            m_focusBelow.insert(below, focus);
        }
    }
    m_screens.append(screen);
    m_pages->addWidget(screen);
    m_pages->setCurrentWidget(screen);
    connect(screen, &Screen::finished, this, [this, screen] { remove(screen); });
    connect(screen, &Screen::titleChanged, this, &NavigationStack::updateTitleBar);
    connect(screen, &Screen::titleActionsChanged, this, &NavigationStack::updateTitleBar);
    connect(screen, &Screen::innerStepChanged, this, &NavigationStack::updateTitleBar);
    screen->setFocus();
    updateTitleBar();
    Q_EMIT topChanged(screen);
}

// Runs inside the screen's own finished signal, so the screen may only be deleted later. A screen
// no longer in the list is ignored.
void NavigationStack::remove(Screen* screen)
{
    const qsizetype index = m_screens.indexOf(screen);
    if (index < 0) {
        return;
    }
    // Taken before the removal shifts the list: with three screens, index 2 is the top, while
    // closing index 1 leaves page, focus and topChanged alone.
    const bool wasTop = index == m_screens.size() - 1;
    m_screens.removeAt(index);
    // The keys are plain addresses: an entry left behind could match a later screen allocated at
    // the same place.
    m_focusBelow.remove(screen);
    m_pages->removeWidget(screen);
    // Out of the layout it is still a child of the stack, and would stay visible until its
    // deletion.
    screen->hide();
    screen->deleteLater();
    if (wasTop && top()) {
        m_pages->setCurrentWidget(top());
        const QPointer<QWidget> focus = m_focusBelow.take(top());
        // The remembered widget may have been deleted, hidden or disabled meanwhile.
        if (focus && focus->isVisible() && focus->isEnabled()) {
            focus->setFocus(Qt::OtherFocusReason);
        } else {
            top()->setFocus();
        }
    }
    updateTitleBar();
    if (wasTop) {
        Q_EMIT topChanged(top());
    }
}

// The screen is on top as soon as this is called, even if the task is not awaited yet. Nothing of
// the stack is used after the wait, so the stack may be gone by then.
QCoro::Task<QVariant> NavigationStack::push(Screen* screen)
{
    add(screen);
    co_return co_await FinishedAwaiter<Screen>(screen);
}

// The new screen goes on first, so the old one closes from beneath: A, B becomes A, B, C and then
// A, C. The screen under both is never shown in between. On an empty stack this is a plain add.
void NavigationStack::replaceTop(Screen* screen)
{
    QPointer<Screen> previous = top();
    add(screen);
    if (previous) {
        previous->finish();
    }
}

void NavigationStack::replaceAll(Screen* screen)
{
    const auto previous = m_screens;
    add(screen);
    // The new screen is already on top, so topChanged is sent once, however many old ones close.
    for (const QPointer<Screen>& old : previous) {
        if (old) {
            old->finish();
        }
    }
}

bool NavigationStack::back()
{
    if (m_screens.size() < 2) {
        return false;
    }
    top()->finish();
    return true;
}

void NavigationStack::requestBack()
{
    // An inner step is taken even on the first screen, where the stack itself could not go back.
    if (const Screen::InnerStep* step = top() ? top()->innerStep() : nullptr) {
        // A copy: taking the step withdraws it.
        const std::function<void()> back = step->back;
        back();
        return;
    }
    // While a screen is still deciding, further requests are dropped, so it is not asked twice.
    if (m_screens.size() < 2 || m_leaving) {
        return;
    }
    AsyncTask::start(leave(this, top()));
}

// Static, with guarded pointers held by value, because the stack or the screen may be deleted
// while the question is open. Both must exist at the call.
QCoro::Task<> NavigationStack::leave(QPointer<NavigationStack> self, QPointer<Screen> screen)
{
    self->m_leaving = true;
    auto asking = screen->mayLeave();
    const bool leave = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // Cleared whatever the answer, so that after a refusal the next request asks again.
    self->m_leaving = false;
    // Only the screen that was asked goes, and only while it is still on top.
    if (leave && screen && screen->isOpen() && self->top() == screen) {
        // back() counts the screens again, so one that has become the only screen stays.
        self->back();
    }
}

void NavigationStack::updateTitleBar()
{
    Screen* current = top();
    const Screen::InnerStep* step = current ? current->innerStep() : nullptr;
    m_titleBar->setVisible(m_screens.size() > 1 || step);
    m_title->setText(step ? step->title : current ? current->title() : QString());
    clearLayout(m_actions);
    if (current) {
        for (QAction* action : current->titleActions()) {
            auto* button = new QToolButton(m_titleBar);
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            button->setMinimumSize(titleButtonSize, titleButtonSize);
            button->setIconSize(QSize(24, 24));
            button->setCursor(Qt::PointingHandCursor);
            button->setAccessibleName(action->text());
            button->setToolTip(action->text());
            button->setObjectName(action->objectName());
            m_actions->addWidget(button);
        }
    }
}
