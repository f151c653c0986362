// Turns the frames of a video feed into pictures that cover a view, on a worker thread, one frame at a
// time: the UI thread only paints what it is handed, and a frame that arrives meanwhile is dropped.
#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>

class QVideoFrame;
class QVideoSink;

class VideoFramePresenter : public QObject
{
    Q_OBJECT

public:
    explicit VideoFramePresenter(QObject* parent = nullptr);
    ~VideoFramePresenter() override;

    void watch(QVideoSink* sink);
    // Any thread.
    void offer(const QVideoFrame& frame);
    // The size in device pixels that the pictures cover, cropped around their centre.
    void setTargetSize(const QSize& size);

    // Scales the picture to cover the size, keeping its proportions and cutting what overflows evenly.
    static QImage cover(const QImage& picture, const QSize& size);

Q_SIGNALS:
    // On the presenter's thread.
    void pictureReady(const QImage& picture);

private:
    void deliver(const QImage& picture);
    QSize targetSize() const;

    mutable QMutex m_sizeLock;
    QSize m_targetSize;
    std::atomic<bool> m_busy = false;
    std::atomic<bool> m_stopping = false;
    QThreadPool m_worker;
};
