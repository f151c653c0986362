/*
 * Fetches a picture over HTTP, decodes it on a worker thread and paints it scaled to fit the
 * widget. load() keeps the address in m_waiting and posts an event; customEvent() starts the
 * request, onFinished() hands the received pieces to the thread pool, and a queued call brings the
 * image back to showDecoded() on the UI thread. A new load() aborts the request under way and
 * raises m_decoding, the number by which a late decoding result is recognised and dropped.
 * setState() drives the spinner's timer and the repaint.
 */
#include "kit/network_image.h"

#include "kit/icon_font.h"
#include "kit/tone_colors.h"
#include "off_thread.h"
#include "palette.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QTimerEvent>

namespace {

// Pictures larger than this are not decoded.
constexpr qint64 maximumBytes = 20 * 1024 * 1024;

// Decoding leaves a core to the UI thread: on a small machine a burst of photos would otherwise
// take every core, and the window would stall while they arrive.
QThreadPool& decoders()
{
    static QThreadPool* pool = [] {
        auto* pool = new QThreadPool(qApp);
        // Four cores give three decoding threads; a single core still gives one.
        pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        pool->setThreadPriority(QThread::LowPriority);
        return pool;
    }();
    return *pool;
}

QEvent::Type startEvent()
{
    // Registered once and kept, because each call to registerEventType() hands out a different
    // number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

NetworkImage::NetworkImage(QNetworkAccessManager* network, QWidget* parent)
    : QWidget(parent)
    , m_network(network)
{
    setObjectName(QStringLiteral("networkImage"));
    setAccessibleName(QStringLiteral("Gambar"));
}

NetworkImage::~NetworkImage()
{
    if (m_reply) {
        // abort() emits finished, which must not reach onFinished() while this object is being
        // destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void NetworkImage::load(const QUrl& url)
{
    m_pieces.reset();
    if (m_reply) {
        // Disconnected before the abort, or the old reply's finished signal would mark the new
        // load as broken.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_image = QImage();
    // A start event may still be queued from an earlier call. If the new address is refused below,
    // that event finds nothing waiting and starts no request.
    m_waiting.clear();
    ++m_decoding;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        setState(State::Broken);
        return;
    }
    m_waiting = url;
    setState(State::Loading);
    // Starting a request costs the UI thread about half a millisecond, and a page may show twenty
    // pictures: they start after the frame that shows the page, which Qt asks for at low priority.
    if (!m_startPosted) {
        m_startPosted = true;
        QCoreApplication::postEvent(this, new QEvent(startEvent()), Qt::LowEventPriority - 1);
    }
}

void NetworkImage::customEvent(QEvent* event)
{
    if (event->type() == startEvent()) {
        m_startPosted = false;
        startRequest();
    }
    QWidget::customEvent(event);
}

void NetworkImage::startRequest()
{
    if (m_waiting.isEmpty()) {
        return;
    }
    QNetworkRequest request(std::exchange(m_waiting, QUrl()));
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    m_pieces.emplace(m_reply);
    connect(m_reply, &QNetworkReply::finished, this, &NetworkImage::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maximumBytes && m_reply) {
            // The limit is checked against what has arrived, whatever length the server announced.
            // The abort ends in onFinished() with an error, so the picture shows as broken.
            m_reply->abort();
        }
    });
}

void NetworkImage::onFinished()
{
    QNetworkReply* reply = m_reply;
    // Deleted later, since this runs inside the reply's own signal.
    reply->deleteLater();
    QByteArrayList pieces = m_pieces ? m_pieces->finish() : QByteArrayList();
    m_pieces.reset();
    if (reply->error() != QNetworkReply::NoError) {
        setState(State::Broken);
        return;
    }
    // Joining the pieces and decoding the photo take longer than a frame: they run on a worker,
    // which frees the pieces too, and only the newest load's picture is shown.
    const quint64 ticket = ++m_decoding;
    QPointer<NetworkImage> self(this);
    decoders().start([self, ticket, limit = m_decodeLimit, pieces = std::move(pieces)]() mutable {
        OffThread::joinReaders();
        QByteArray bytes = ReplyPieces::joined(std::exchange(pieces, {}));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // The size is asked for before decoding, so a large photo can be scaled while it is read:
        // 4000 by 3000 within a limit of 1000 by 1000 becomes 1000 by 750. A smaller picture is
        // not enlarged, and one whose size the reader can't tell is decoded in full.
        if (limit.isValid() && size.isValid() && (size.width() > limit.width() || size.height() > limit.height())) {
            reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio));
        }
        QImage image = reader.read();
        if (!image.isNull()) {
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        // The call goes to the application object because the widget may be gone by now. The
        // widget is tested and used only on the UI thread, where it can't disappear between the
        // two.
        QMetaObject::invokeMethod(
            qApp,
            [self, ticket, image = std::move(image)] {
                if (self && self->m_decoding == ticket) {
                    self->showDecoded(image);
                }
            },
            Qt::QueuedConnection);
    });
}

void NetworkImage::showDecoded(const QImage& image)
{
    m_image = image;
    setState(m_image.isNull() ? State::Broken : State::Loaded);
}

void NetworkImage::setState(State state)
{
    m_state = state;
    // A timer id of 0 means that none runs, so a second load during the first keeps the running
    // spinner.
    if (state == State::Loading && !m_spinnerTimer) {
        m_spinnerTimer = startTimer(50);
    } else if (state != State::Loading && m_spinnerTimer) {
        killTimer(m_spinnerTimer);
        m_spinnerTimer = 0;
    }
    setAccessibleDescription(state == State::Broken ? QStringLiteral("Gambar tidak bisa dimuat.") : QString());
    update();
    Q_EMIT stateChanged(state);
}

void NetworkImage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_spinnerTimer) {
        // 30 degrees every 50 milliseconds make a full turn in 600 milliseconds.
        m_spinnerAngle = (m_spinnerAngle + 30) % 360;
        update();
    }
}

void NetworkImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (m_state) {
    case State::Loaded: {
        // Fits the whole picture and centres it, enlarging a small one: 400 by 300 in a widget of
        // 200 by 200 is drawn 200 by 150, 25 from the top.
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
                          m_image);
        break;
    }
    case State::Loading: {
        const int diameter = std::min({width(), height(), 32});
        const QRectF circle(width() / 2.0 - diameter / 2.0, height() / 2.0 - diameter / 2.0, diameter, diameter);
        const QColor arc = m_onDark ? QColor::fromRgba(Palette::current().onStrong) : ToneColors::color(Tone::info);
        painter.setPen(QPen(arc, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counterclockwise; the minus sign makes the
        // three-quarter arc turn clockwise.
        painter.drawArc(circle, -m_spinnerAngle * 16, 270 * 16);
        break;
    }
    case State::Broken:
        painter.setFont(IconFont::font(std::min({width(), height(), 48})));
        painter.setPen(QColor::fromRgba(Palette::current().disabled));
        painter.drawText(rect(), Qt::AlignCenter, IconFont::glyph(Icon::brokenImage));
        break;
    case State::Empty:
        break;
    }
}
