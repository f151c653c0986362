// A page whose content comes from the hub: a spinner while the first load runs, the failure with a
// retry button, an empty text, or the content; pulling the page, F5 and Ctrl+R load it again.
// A result that arrives after the page's screen closed, or after a newer load started, is dropped.
#pragma once

#include "kit/pull_to_refresh_page.h"
#include "off_thread.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

class Button;
class QFrame;
class StateCard;
class TextLabel;

class LoadablePage : public PullToRefreshPage
{
    Q_OBJECT

public:
    enum class State
    {
        Loading,
        Failed,
        Empty,
        Ready,
    };
    Q_ENUM(State)

    // What a failed reload does to content already on show: the error card takes its place, or an
    // error box shows above it and the content stays.
    enum class FailedReload
    {
        ReplaceContent,
        KeepContent,
    };
    Q_ENUM(FailedReload)

    explicit LoadablePage(QWidget* parent = nullptr);

    // The content shown while ready; the page owns it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    void setEmptyText(const QString& text) { m_emptyText = text; }
    void setRetryText(const QString& text) { m_retryText = text; }
    void setFailedReload(FailedReload policy) { m_failedReload = policy; }

    // How the page loads: fetch() gives a QCoro::Task<T>; show(const T&) puts the result on the page
    // and answers whether there is anything to show. show runs only for a load that is still wanted.
    // A worker frees the result, so T holds plain data: no widgets, pixmaps or other objects of the
    // UI thread.
    template<typename Fetch, typename Show>
    void setLoader(Fetch fetch, Show show)
    {
        m_loader = [fetch = std::move(fetch), show = std::move(show)]() { return fetchThenShow(fetch(), show); };
    }

    // Starts a load; when several overlap, the newest one wins.
    void reload();
    // The same without a sign while content is on show: no indicator, and a failure keeps the content
    // under the error box. For a load the user did not ask for; without content it is a plain reload.
    void reloadQuietly();
    // Starts a load and waits until it settled.
    QCoro::Task<> load();

    State state() const { return m_state; }
    // The failure's text while failed.
    QString errorText() const { return m_errorText; }
    StateCard* stateCard() const { return m_stateCard; }
    QFrame* errorBox() const { return m_errorBox; }

Q_SIGNALS:
    void stateChanged(LoadablePage::State state);
    // Each time a wanted load settled: shown, empty or failed.
    void settled();

private:
    template<typename T, typename Show>
    static QCoro::Task<std::function<bool()>> fetchThenShow(QCoro::Task<T> fetching, Show show)
    {
        T value = co_await std::move(fetching);
        // Whoever holds the result last lets go of it on a worker: a long list takes a while to free.
        std::shared_ptr<const T> held(new T(std::move(value)),
                                      [](const T* gone) { OffThread::release(std::unique_ptr<const T>(gone)); });
        co_return std::function<bool()>([show = std::move(show), held = std::move(held)]() { return show(*held); });
    }

    static QCoro::Task<> run(QPointer<LoadablePage> self, quint64 generation, bool quiet);
    bool isWanted(quint64 generation) const;
    void begin(bool quiet);
    void fail(const QString& text, bool quiet, bool retryable);
    void finish(bool hasContent);
    bool contentOnShow() const;
    void setState(State state);
    void showStateCard(StateCard* card);
    void settleLayout();

    std::function<QCoro::Task<std::function<bool()>>()> m_loader;
    quint64 m_generation = 0;
    State m_state = State::Loading;
    FailedReload m_failedReload = FailedReload::ReplaceContent;
    QString m_emptyText = QStringLiteral("Belum ada data.");
    QString m_retryText = QStringLiteral("Coba Lagi");
    QString m_errorText;
    QWidget* m_content = nullptr;
    StateCard* m_stateCard = nullptr;
    QFrame* m_errorBox;
    TextLabel* m_errorBoxText;
    Button* m_errorBoxRetry;
};
