#include "kit/loadable_page.h"

#include "api_exception.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/screen.h"
#include "kit/state_card.h"
#include "kit/text_label.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

LoadablePage::LoadablePage(QWidget* parent)
    : PullToRefreshPage(parent)
    , m_errorBox(new QFrame)
    , m_errorBoxText(new TextLabel(QString(), AppStyle::Role::error, m_errorBox))
    , m_errorBoxRetry(new Button(m_retryText, Button::Variant::Text, m_errorBox))
{
    setObjectName(QStringLiteral("loadablePage"));
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    AppStyle::setSurface(m_errorBox, AppStyle::Surface::errorBox);
    m_errorBoxText->setObjectName(QStringLiteral("errorBoxText"));
    m_errorBoxRetry->setObjectName(QStringLiteral("errorBoxRetry"));
    connect(m_errorBoxRetry, &QPushButton::clicked, this, &LoadablePage::reload);
    auto* boxLayout = new QHBoxLayout(m_errorBox);
    boxLayout->setContentsMargins(14, 10, 10, 10);
    boxLayout->addWidget(m_errorBoxText, 1);
    boxLayout->addWidget(m_errorBoxRetry);
    m_errorBox->hide();
    // The layout gives the box, created without a parent, its owner. The box must stay in this
    // layout, since showStateCard() finds the place for a card by its index.
    contentLayout()->addWidget(m_errorBox);
    connect(this, &PullToRefreshPage::refreshRequested, this, &LoadablePage::reload);
}

void LoadablePage::setContent(QWidget* content)
{
    // The old content is destroyed at once, so this must not be called from one of its own
    // signals.
    delete m_content;
    m_content = content;
    contentLayout()->addWidget(content);
    content->setVisible(m_state == State::Ready);
}

void LoadablePage::reload()
{
    AsyncTask::start(load());
}

void LoadablePage::reloadQuietly()
{
    AsyncTask::start(run(QPointer<LoadablePage>(this), ++m_generation, true));
}

QCoro::Task<> LoadablePage::load()
{
    return run(QPointer<LoadablePage>(this), ++m_generation, false);
}

bool LoadablePage::isWanted(quint64 generation) const
{
    return generation == m_generation && Screen::isOpenAt(this);
}

QCoro::Task<> LoadablePage::run(QPointer<LoadablePage> self, quint64 generation, bool quiet)
{
    if (!self->m_loader || !self->isWanted(generation)) {
        co_return;
    }
    quiet = quiet && self->contentOnShow();
    self->begin(quiet);
    std::function<bool()> show;
    std::optional<QString> failure;
    bool retryable = true;
    try {
        auto fetching = self->m_loader();
        show = co_await std::move(fetching);
    } catch (const std::exception& error) {
        failure = displayText(error);
        retryable = mayChangeOnRetry(error);
    }
    if (!self || !self->isWanted(generation)) {
        co_return;
    }
    if (!failure) {
        try {
            self->finish(show());
        } catch (const std::exception& error) {
            failure = displayText(error);
        }
    }
    if (failure) {
        self->fail(*failure, quiet, retryable);
    }
    Q_EMIT self->settled();
}

void LoadablePage::begin(bool quiet)
{
    m_errorText.clear();
    // The last failure goes as the next try starts, so that a retry is seen to do something.
    m_errorBox->hide();
    if (contentOnShow()) {
        // Content on show stays while it loads again; the indicator at the top says so.
        setRefreshing(!quiet);
    } else {
        setRefreshing(false);
        if (m_content) {
            m_content->hide();
        }
        showStateCard(StateCard::loading());
    }
    setState(State::Loading);
}

void LoadablePage::fail(const QString& text, bool quiet, bool retryable)
{
    setRefreshing(false);
    m_errorText = text;
    if ((quiet || m_failedReload == FailedReload::KeepContent) && contentOnShow()) {
        m_errorBoxText->setText(text);
        m_errorBoxRetry->setText(m_retryText);
        m_errorBoxRetry->setAccessibleName(m_retryText);
        m_errorBoxRetry->setVisible(retryable);
        m_errorBox->show();
    } else {
        m_errorBox->hide();
        if (m_content) {
            m_content->hide();
        }
        // Where asking again cannot change the answer, nothing offers to.
        StateCard* card = StateCard::error(text, retryable ? m_retryText : QString());
        connect(card, &StateCard::retryRequested, this, &LoadablePage::reload);
        showStateCard(card);
    }
    setState(State::Failed);
    settleLayout();
}

void LoadablePage::finish(bool hasContent)
{
    setRefreshing(false);
    m_errorBox->hide();
    if (hasContent) {
        showStateCard(nullptr);
        if (m_content) {
            m_content->show();
        }
        setState(State::Ready);
    } else {
        if (m_content) {
            m_content->hide();
        }
        showStateCard(StateCard::empty(m_emptyText));
        setState(State::Empty);
    }
    settleLayout();
}

void LoadablePage::settleLayout()
{
    // The frame that shows new content shows it laid out. Left to its posted events, the scroll
    // area learns only a frame later that the content needs a scroll bar, and the page jumps.
    if (QLayout* layout = widget() ? widget()->layout() : nullptr) {
        layout->activate();
    }
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

bool LoadablePage::contentOnShow() const
{
    // Asks the widget and not m_state: after a failed reload that kept the content, the state is
    // Failed while the content still shows.
    return m_content && !m_content->isHidden();
}

void LoadablePage::setState(State state)
{
    m_state = state;
    Q_EMIT stateChanged(state);
}

void LoadablePage::showStateCard(StateCard* card)
{
    if (m_stateCard) {
        m_stateCard->hide();
        // The card may be the one whose retry signal led here, so it is hidden now and deleted
        // only once that signal has returned.
        m_stateCard->deleteLater();
    }
    m_stateCard = card;
    if (card) {
        contentLayout()->insertWidget(contentLayout()->indexOf(m_errorBox) + 1, card);
        card->show();
    }
}
