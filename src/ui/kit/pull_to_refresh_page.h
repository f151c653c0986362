// A scrolling page that asks for a refresh when pulled past its top, even when its content is
// shorter than the window: by dragging, by the wheel, or with F5 or Ctrl+R.
#pragma once

#include <QScrollArea>
#include <QTimer>

class QLabel;
class QVBoxLayout;

class PullToRefreshPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit PullToRefreshPage(QWidget* parent = nullptr);

    // Where the page's content goes.
    QVBoxLayout* contentLayout() const { return m_layout; }

    // While refreshing the indicator shows and further pulls are ignored.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }

    // How far the page must be pulled, in logical pixels.
    static constexpr int threshold = 80;
    // A wheel still this long ends its turn: a pull short of the threshold is let go.
    static constexpr int wheelRestMs = 500;

Q_SIGNALS:
    void refreshRequested();

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool atTop() const;
    void pullBy(qreal distance);
    void endPull();
    void requestRefresh();

    QLabel* m_indicator;
    QVBoxLayout* m_layout;
    qreal m_pulled = 0;
    std::optional<QPointF> m_dragStart;
    QTimer m_wheelRest;
    // The wheel's turn scrolled the page up to its top: the rest of that turn pulls nothing.
    bool m_wheelScrolled = false;
    bool m_refreshing = false;
};
