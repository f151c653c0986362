// A picture from a web address, with a spinner while it loads and a placeholder when it cannot.
// It is fetched as it is, without the sign-in token.
#pragma once

#include "reply_pieces.h"

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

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
    // Pictures larger than this are scaled down while they are decoded (off the UI thread).
    void setDecodeLimit(const QSize& limit) { m_decodeLimit = limit; }
    // On a dark backdrop the spinner is white.
    void setOnDark(bool onDark) { m_onDark = onDark; }
    // The decoded picture's size, or an empty size.
    QSize imageSize() const { return m_image.size(); }
    QSize sizeHint() const override { return {240, 160}; }

Q_SIGNALS:
    void stateChanged(NetworkImage::State state);

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void setState(State state);
    void startRequest();
    void onFinished();
    void showDecoded(const QImage& image);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    std::optional<ReplyPieces> m_pieces;
    // The address whose request has yet to start.
    QUrl m_waiting;
    bool m_startPosted = false;
    QImage m_image;
    QSize m_decodeLimit;
    quint64 m_decoding = 0;
    bool m_onDark = false;
    State m_state = State::Empty;
    int m_spinnerTimer = 0;
    int m_spinnerAngle = 0;
};
