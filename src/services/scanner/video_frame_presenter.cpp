#include "scanner/video_frame_presenter.h"

#include <QVideoFrame>

VideoFramePresenter::VideoFramePresenter(QObject* parent)
    : QObject(parent)
{}

void VideoFramePresenter::offer(const QVideoFrame& frame)
{
    Target wanted = target();
    if (!frame.isValid() || wanted.size.isEmpty()) {
        return;
    }
    m_worker.start([this, frame, wanted = std::move(wanted)] {
        QImage picture = cover(frame.toImage(), wanted.size * wanted.devicePixelRatio);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(wanted.devicePixelRatio);
            if (wanted.decoration) {
                QPainter painter(&picture);
                wanted.decoration(painter, QRectF(QPointF(), QSizeF(wanted.size)));
            }
        }
        QMetaObject::invokeMethod(
            this, [this, picture] { deliver(picture); }, Qt::QueuedConnection);
    });
}

void VideoFramePresenter::setTargetSize(const QSize& size, qreal devicePixelRatio)
{
    const QMutexLocker lock(&m_targetLock);
    m_target.size = size;
    m_target.devicePixelRatio = devicePixelRatio;
}

void VideoFramePresenter::setDecoration(Decoration decoration)
{
    const QMutexLocker lock(&m_targetLock);
    m_target.decoration = std::move(decoration);
}

VideoFramePresenter::Target VideoFramePresenter::target() const
{
    const QMutexLocker lock(&m_targetLock);
    return m_target;
}

QImage VideoFramePresenter::cover(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty()) {
        return {};
    }
    // A 1920x1080 frame for an 800x800 target is scaled to 1422x800; (1422 - 800) / 2 = 311
    // columns are then cut from each side.
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    const QImage covering = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect middle((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                       size.height());
    // Opaque, so that painting it is a copy rather than a blend.
    return covering.copy(middle).convertToFormat(QImage::Format_RGB32);
}

void VideoFramePresenter::deliver(const QImage& picture)
{
    m_worker.done();
    if (!picture.isNull()) {
        Q_EMIT pictureReady(picture);
    }
}
