// A picture from a web address, with a spinner while it loads and a placeholder when it cannot.
// It is fetched as it is, without the sign-in token.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

class NetworkImage : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        Empty,
        Loading,
        Loaded,
        Broken,
    };

    // The network access manager is the caller's and must not add credentials.
    explicit NetworkImage(QNetworkAccessManager* network, QWidget* parent = nullptr);
    ~NetworkImage() override;

    void load(const QUrl& url);
    State state() const { return m_state; }
    QSize sizeHint() const override { return {240, 160}; }

Q_SIGNALS:
    void stateChanged(NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void setState(State state);
    void onFinished();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QPixmap m_pixmap;
    State m_state = State::Empty;
    int m_spinnerTimer = 0;
    int m_spinnerAngle = 0;
};
