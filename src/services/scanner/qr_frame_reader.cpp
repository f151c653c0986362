#include "scanner/qr_frame_reader.h"

#include "off_thread.h"
#include "scanner/qr_decoder.h"

#include <QVideoFrame>

QrFrameReader::QrFrameReader(QObject* parent)
    : QObject(parent)
{}

void QrFrameReader::offer(const QVideoFrame& frame)
{
    const bool started = !m_paused && frame.isValid() && m_worker.start([this, frame] {
        OffThread::joinReaders();
        const QStringList codes = QrDecoder::read(frame);
        QMetaObject::invokeMethod(
            this, [this, codes] { deliver(codes); }, Qt::QueuedConnection);
    });
    if (!started) {
        ++m_dropped;
    }
}

void QrFrameReader::setPaused(bool paused)
{
    m_paused = paused;
}

void QrFrameReader::deliver(const QStringList& codes)
{
    ++m_read;
    m_worker.done();
    Q_EMIT frameRead();
    if (!codes.isEmpty() && !m_paused) {
        Q_EMIT detected(codes);
    }
}
