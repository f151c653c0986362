#include "scanner/video_frame_presenter.h"

#include <QVideoFrame>
#include <QVideoSink>

VideoFramePresenter::VideoFramePresenter(QObject* parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

VideoFramePresenter::~VideoFramePresenter()
{
    m_stopping = true;
    m_worker.waitForDone();
}

void VideoFramePresenter::watch(QVideoSink* sink)
{
    connect(sink, &QVideoSink::videoFrameChanged, this, &VideoFramePresenter::offer, Qt::DirectConnection);
}

void VideoFramePresenter::offer(const QVideoFrame& frame)
{
    const QSize size = targetSize();
    if (m_stopping || !frame.isValid() || size.isEmpty() || m_busy.exchange(true)) {
        return;
    }
    m_worker.start([this, frame, size] {
        const QImage picture = cover(frame.toImage(), size);
        QMetaObject::invokeMethod(
            this, [this, picture] { deliver(picture); }, Qt::QueuedConnection);
    });
}

void VideoFramePresenter::setTargetSize(const QSize& size)
{
    const QMutexLocker lock(&m_sizeLock);
    m_targetSize = size;
}

QSize VideoFramePresenter::targetSize() const
{
    const QMutexLocker lock(&m_sizeLock);
    return m_targetSize;
}

QImage VideoFramePresenter::cover(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty()) {
        return {};
    }
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    const QImage covering = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect middle((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                       size.height());
    return covering.copy(middle).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void VideoFramePresenter::deliver(const QImage& picture)
{
    m_busy = false;
    if (!picture.isNull()) {
        Q_EMIT pictureReady(picture);
    }
}
