// Reads the QR codes of a video feed on a worker thread, one frame at a time: a frame that arrives while
// another is read is dropped, never queued.
#pragma once

#include "scanner/frame_worker.h"

#include <QObject>
#include <QStringList>

#include <atomic>

class QVideoFrame;

class QrFrameReader : public QObject
{
    Q_OBJECT

public:
    explicit QrFrameReader(QObject* parent = nullptr);

    // Any thread: starts reading the frame unless a frame is being read or the reader is paused.
    void offer(const QVideoFrame& frame);
    // While paused, frames are dropped unread.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    qint64 readFrames() const { return m_read; }
    qint64 droppedFrames() const { return m_dropped; }

Q_SIGNALS:
    // On the reader's thread, for a frame that held at least one code: their texts as decoded.
    void detected(const QStringList& codes);
    // On the reader's thread, after each frame read, with or without codes.
    void frameRead();

private:
    void deliver(const QStringList& codes);

    std::atomic<bool> m_paused = false;
    std::atomic<qint64> m_read = 0;
    std::atomic<qint64> m_dropped = 0;
    // Last, so that it waits for the frame being read before anything else goes (its codes are then
    // never delivered).
    FrameWorker m_worker;
};
