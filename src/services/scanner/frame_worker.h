// Works on one video frame at a time on a thread of its own: a frame offered while another is worked on
// is dropped, never queued.
#pragma once

#include <QThreadPool>
#include <QVideoSink>

#include <atomic>
#include <functional>

class FrameWorker
{
public:
    FrameWorker();
    ~FrameWorker();

    // Hands every frame the sink shows to the consumer's offer, on whichever thread the sink hands it over.
    template<typename Consumer>
    static void feed(QVideoSink* sink, Consumer* consumer)
    {
        QObject::connect(sink, &QVideoSink::videoFrameChanged, consumer, &Consumer::offer, Qt::DirectConnection);
    }

    // Any thread: runs the job on the worker unless a job is running or the worker stopped; false when
    // the frame is dropped.
    bool start(std::function<void()> job);
    // Once the job's result is delivered: the next frame may start.
    void done() { m_busy = false; }
    // Drops every later frame and waits for the one being worked on.
    void stop();

private:
    std::atomic<bool> m_busy = false;
    std::atomic<bool> m_stopping = false;
    QThreadPool m_pool;
};
