#pragma once
#include <condition_variable>
#include <mutex>

// Manual-reset event: once set it stays set until Reset, and wakes every waiter.
class Event {
public:
    explicit Event(bool initiallySet = false) : m_set(initiallySet) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Waits up to timeoutMs milliseconds (negative: forever). Returns true when set.
    bool Wait(int timeoutMs = -1) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    bool m_set;
};
