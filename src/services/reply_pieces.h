// Keeps a network reply's body in the pieces the network thread hands over, so that the thread the
// reply lives in copies none of it; whoever reads the body joins them, on a worker when it is large.
#pragma once

#include <QByteArrayList>
#include <QMetaObject>

class QNetworkReply;

class ReplyPieces
{
public:
    // Collects from now on; the reply must outlive this object's use of it.
    explicit ReplyPieces(QNetworkReply* reply);
    ~ReplyPieces();
    ReplyPieces(const ReplyPieces&) = delete;
    ReplyPieces& operator=(const ReplyPieces&) = delete;

    // Everything, once the reply finished.
    QByteArrayList finish();

    static qsizetype totalSize(const QByteArrayList& pieces);
    static QByteArray joined(const QByteArrayList& pieces);

private:
    void take();

    QNetworkReply* m_reply;
    QMetaObject::Connection m_connection;
    QByteArrayList m_pieces;
};
