// Turns the frames of a video feed into pictures that cover a view, on a worker thread, one frame at a
// time: the UI thread only paints what it is handed, and a frame that arrives meanwhile is dropped.
#pragma once

#include "scanner/frame_worker.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPainter>
#include <QSize>

#include <functional>

class QVideoFrame;

class VideoFramePresenter : public QObject
{
    Q_OBJECT

public:
    explicit VideoFramePresenter(QObject* parent = nullptr);

    // Any thread.
    void offer(const QVideoFrame& frame);
    // The size that the pictures cover, cropped around their centre, and the device pixels per unit.
    void setTargetSize(const QSize& size, qreal devicePixelRatio = 1);
    // Drawn over each picture on the worker, in the view's own units: what the view shows above the camera.
    using Decoration = std::function<void(QPainter&, const QRectF&)>;
    void setDecoration(Decoration decoration);

    // Scales the picture to cover the size, keeping its proportions and cutting what overflows evenly.
    static QImage cover(const QImage& picture, const QSize& size);

Q_SIGNALS:
    // On the presenter's thread.
    void pictureReady(const QImage& picture);

private:
    void deliver(const QImage& picture);
    struct Target
    {
        QSize size;
        qreal devicePixelRatio = 1;
        Decoration decoration;
    };
    Target target() const;

    mutable QMutex m_targetLock;
    Target m_target;
    // Last, so that it waits for the frame being turned before anything else goes.
    FrameWorker m_worker;
};
