#include "scanner/frame_worker.h"

FrameWorker::FrameWorker()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

FrameWorker::~FrameWorker()
{
    stop();
}

bool FrameWorker::start(std::function<void()> job)
{
    if (m_stopping || m_busy.exchange(true)) {
        return false;
    }
    m_pool.start(std::move(job));
    return true;
}

void FrameWorker::stop()
{
    m_stopping = true;
    m_pool.waitForDone();
}
