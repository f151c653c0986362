/*
 * Passes capture protection requests on to ScreenSecurityService, dropping repeats of the last
 * one, except in release(), which disables it regardless.
 */
#include "screens/academy/capture_protection.h"

#include "async_task.h"
#include "screen_security_service.h"

QCoro::Task<> CaptureProtection::set(bool protect)
{
    if (protect == m_requested) {
        co_return;
    }
    // Recorded before the wait, so an equal request made meanwhile returns at once.
    m_requested = protect;
    if (protect) {
        co_await ScreenSecurityService::enable();
    } else {
        co_await ScreenSecurityService::disable();
    }
}

void CaptureProtection::request(bool protect)
{
    AsyncTask::start(set(protect));
}

void CaptureProtection::release()
{
    m_requested = false;
    AsyncTask::start(ScreenSecurityService::disable());
}
