#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Renders numbered items on several threads while one consumer takes the results in order, so
// the work runs in parallel and the consumer's messages keep their order. Items are started in
// number order; once `stop` answers true no further item starts.
class COrderedRenderPool {
public:
    COrderedRenderPool(int count, int threads, std::function<bool(int)> render, std::function<bool()> stop);
    ~COrderedRenderPool();
    COrderedRenderPool(const COrderedRenderPool&) = delete;
    COrderedRenderPool& operator=(const COrderedRenderPool&) = delete;

    // Waits for item i: true when it rendered, false when it failed or was never started.
    bool Wait(int i);
    // No further item starts; the running ones finish.
    void Stop();

    // Threads the process may run on (its CPU affinity), at least 1.
    static int AvailableThreads();

private:
    void Work();

    enum State : char { kPending, kDone, kFailed };
    std::function<bool(int)> m_render;
    std::function<bool()> m_stop;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<State> m_states;
    int m_next = 0;
    int m_running = 0;
    bool m_stopped = false;
    std::vector<std::thread> m_threads;
};
