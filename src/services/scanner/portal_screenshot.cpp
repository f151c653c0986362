/*
 * Asks the desktop portal for a screenshot over D-Bus and loads the picture it names. A
 * PortalAnswer subscribes to the request's Response signal before the call is sent, then capture()
 * awaits the call's reply, the answer and the decoding of the file in turn. Each way out returns a
 * Shot with either a failure text or one screen.
 */
#include "scanner/portal_screenshot.h"

#include "off_thread.h"

#include <QCoro/QCoroDBusPendingReply>
#include <QCoro/QCoroSignal>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QImageReader>
#include <QRandomGenerator>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Keeps the request's answer, which may come before the call's own reply does.
class PortalAnswer : public QObject
{
    Q_OBJECT

public:
    PortalAnswer(QDBusConnection bus, QString path)
        : m_bus(std::move(bus))
    {
        follow(std::move(path));
    }
    ~PortalAnswer() override { unfollow(); }

    // Only one path is followed at a time; the previous subscription is dropped first.
    void follow(QString path)
    {
        unfollow();
        m_path = std::move(path);
        m_bus.connect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                      SLOT(take(uint, QVariantMap)));
    }
    const QString& path() const { return m_path; }
    // Empty until a Response has arrived.
    const std::optional<std::pair<uint, QVariantMap>>& answer() const { return m_answer; }

Q_SIGNALS:
    void answered();

private Q_SLOTS:
    void take(uint response, const QVariantMap& results)
    {
        // Stored before the signal, so whoever is woken by answered() finds the answer in place.
        m_answer.emplace(response, results);
        Q_EMIT answered();
    }

private:
    void unfollow()
    {
        if (!m_path.isEmpty()) {
            // The arguments must be the same as in follow(), or the subscription would not be
            // found and removed.
            m_bus.disconnect(portalService, m_path, requestInterface, QStringLiteral("Response"), this,
                             SLOT(take(uint, QVariantMap)));
        }
    }

    QDBusConnection m_bus;
    QString m_path;
    std::optional<std::pair<uint, QVariantMap>> m_answer;
};

} // namespace

// The time-out bounds the wait for the user's answer, not the method call that precedes it.
PortalScreenshot::PortalScreenshot(QDBusConnection bus, std::chrono::milliseconds answerTimeout)
    : m_bus(std::move(bus))
    , m_answerTimeout(answerTimeout)
{}

QString PortalScreenshot::cancelledText()
{
    return QStringLiteral("Pengambilan layar dibatalkan.");
}

QString PortalScreenshot::failedText()
{
    return QStringLiteral("Layar tidak dapat diambil.");
}

QCoro::Task<ScreenCapture::Shot> PortalScreenshot::capture()
{
    Shot shot;
    if (!m_bus.isConnected()) {
        shot.failure = failedText();
        co_return shot;
    }
    const QString token = QStringLiteral("sarvento%1").arg(QRandomGenerator::global()->generate());
    // The portal derives the request's path from the caller's bus name and the token, so it can be
    // worked out in advance: the name ":1.42" gives "1_42" and the path ends in "/request/1_42/"
    // and the token. Subscribing there before the call means a quick answer is not missed.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    PortalAnswer answer(m_bus, portalPath + QStringLiteral("/request/") + sender + u'/' + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), true}};
    // The empty first argument is the parent window: none is named.
    call << QString() << options;
    QDBusPendingReply<QDBusObjectPath> reply = m_bus.asyncCall(call);
    co_await reply;
    if (reply.isError()) {
        qDebug("screenshot portal: %s", qUtf8Printable(reply.error().message()));
        shot.failure = failedText();
        co_return shot;
    }
    // Older portals choose the request's path themselves.
    if (const QString path = reply.value().path(); path != answer.path()) {
        answer.follow(path);
    }
    // Waiting for a signal that has already been emitted would last the whole time-out, so the
    // stored answer is checked first.
    if (!answer.answer()) {
        co_await qCoro(&answer, &PortalAnswer::answered, m_answerTimeout);
    }
    // The result of the wait is not looked at; a missing answer is what shows that it timed out.
    if (!answer.answer()) {
        shot.failure = failedText();
        co_return shot;
    }
    const auto& [response, results] = *answer.answer();
    // The portal answers 0 for success, 1 when the user cancelled and another value when the
    // request ended otherwise.
    if (response != 0) {
        shot.failure = response == 1 ? cancelledText() : failedText();
        co_return shot;
    }
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    // Reading and decoding a full screen takes time, so it is done on a worker. A missing or
    // non-local address gives an empty path, which ends as a null picture and the failure text
    // below.
    QImage picture = co_await OffThread::read(uri.toLocalFile(), [](const QString& file) {
        QImageReader reader(file);
        return reader.read();
    });
    if (picture.isNull()) {
        shot.failure = failedText();
        co_return shot;
    }
    shot.screens.append(std::move(picture));
    co_return shot;
}

#include "portal_screenshot.moc"
