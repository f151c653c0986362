#include "reply_pieces.h"

#include <QNetworkReply>

namespace {

// The most the network thread hands over before the reply's thread took what it had.
constexpr qint64 readBuffer = 256 * 1024;

} // namespace

ReplyPieces::ReplyPieces(QNetworkReply* reply)
    : m_reply(reply)
{
    reply->setReadBufferSize(readBuffer);
    m_connection = QObject::connect(reply, &QIODevice::readyRead, reply, [this] { take(); });
}

ReplyPieces::~ReplyPieces()
{
    QObject::disconnect(m_connection);
}

QByteArrayList ReplyPieces::finish()
{
    QObject::disconnect(m_connection);
    take();
    return std::move(m_pieces);
}

qsizetype ReplyPieces::totalSize(const QByteArrayList& pieces)
{
    qsizetype size = 0;
    for (const QByteArray& piece : pieces) {
        size += piece.size();
    }
    return size;
}

QByteArray ReplyPieces::joined(const QByteArrayList& pieces)
{
    return pieces.size() == 1 ? pieces.first() : pieces.join();
}

void ReplyPieces::take()
{
    // A piece read whole comes out of the reply as it is. Only pieces that arrived together, up to
    // the read buffer's size, are copied into one.
    while (m_reply->bytesAvailable() > 0) {
        QByteArray piece = m_reply->read(m_reply->bytesAvailable());
        if (piece.isEmpty()) {
            return;
        }
        m_pieces.append(std::move(piece));
    }
}
