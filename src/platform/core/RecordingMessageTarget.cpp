/*
 * Collects posted messages in one list guarded by a mutex and hands out copies, so a caller can
 * inspect a result while other threads go on posting. Both ways of posting end in PostMessageWith,
 * which also wakes the threads blocked in WaitFor.
 */
#include "platform/core/RecordingMessageTarget.h"

#include <algorithm>
#include <chrono>

void RecordingMessageTarget::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    PostMessageWith(message, wParam, lParam, std::any());
}

void RecordingMessageTarget::PostMessageWith(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                             std::any payload)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({message, wParam, lParam, std::move(payload)});
    }
    // Every waiter is woken because each may wait for a different number; the lock is already
    // released, so they do not block on it at once.
    m_cv.notify_all();
}

std::vector<RecordingMessageTarget::Message> RecordingMessageTarget::Messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<RecordingMessageTarget::Message> RecordingMessageTarget::MessagesOf(unsigned message) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Message> found;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(found),
                 [message](const Message& m) { return m.message == message; });
    return found;
}

bool RecordingMessageTarget::WaitFor(unsigned message, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a message that is already in the list returns
    // true at once.
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(m_messages.begin(), m_messages.end(),
                           [message](const Message& m) { return m.message == message; });
    });
}

void RecordingMessageTarget::Clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}
