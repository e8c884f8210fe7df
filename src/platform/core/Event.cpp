#include "platform/core/Event.h"

#include <chrono>

void Event::Set()
{
    // Notify under the lock: a waiter that wakes may destroy the event at once.
    std::lock_guard lock(m_mutex);
    m_set = true;
    m_cv.notify_all();
}

void Event::Reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool Event::Wait(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    if (timeoutMs < 0) {
        m_cv.wait(lock, [this] { return m_set; });
        return true;
    }
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; });
}
