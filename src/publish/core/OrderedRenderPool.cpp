/*
 * Worker threads claim item numbers from a shared counter, render them and record each outcome,
 * while Wait blocks until a given item has one. One mutex guards the counter, the states and the
 * stop flag.
 */
#include "publish/core/OrderedRenderPool.h"

#include "platform/core/UsableCores.h"

#include <algorithm>

COrderedRenderPool::COrderedRenderPool(int count, int threads, std::function<bool(int)> render,
                                       std::function<bool()> stop)
    : m_render(std::move(render)), m_stop(std::move(stop)), m_states(std::size_t(std::max(count, 0)), kPending)
{
    threads = std::clamp(threads, 1, std::max(count, 1));
    // Set before any thread starts, so Wait cannot take a pool still starting up for a finished
    // one.
    m_running = threads;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back(&COrderedRenderPool::Work, this);
}

COrderedRenderPool::~COrderedRenderPool()
{
    Stop();
    for (std::thread& thread : m_threads)
        thread.join();
}

int COrderedRenderPool::AvailableThreads()
{
    return UsableCores();
}

void COrderedRenderPool::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopped = true;
}

void COrderedRenderPool::Work()
{
    for (;;) {
        int item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The stop callback runs with the mutex held, so it must not call Stop or Wait, which
            // would deadlock.
            if (m_stopped || m_next >= int(m_states.size()) || (m_stop && m_stop())) {
                --m_running;
                m_changed.notify_all();
                return;
            }
            item = m_next++;
        }
        // Rendering happens outside the lock, so the render callback must cope with concurrent
        // calls for different items.
        const bool ok = m_render(item);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states[std::size_t(item)] = ok ? kDone : kFailed;
        m_changed.notify_all();
    }
}

bool COrderedRenderPool::Wait(int i)
{
    if (i < 0 || i >= int(m_states.size()))
        return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    // An item that was never started stays pending; once no thread runs it never comes.
    m_changed.wait(lock, [&] { return m_states[std::size_t(i)] != kPending || m_running == 0; });
    return m_states[std::size_t(i)] == kDone;
}
