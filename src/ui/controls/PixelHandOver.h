#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Pictures a worker decoded, waiting for the GUI thread. The worker hands over plain pixels
// under a key and then posts its message; the GUI thread takes them all when the message comes
// and makes its images itself. wxWidgets counts an image's references without atomics, so an
// image made, stored or dropped on a worker could be counted by two threads at once.
template <class Pixels>
class CPixelHandOver {
public:
    void Push(std::string key, Pixels pixels)
    {
        std::lock_guard lock(m_mutex);
        m_waiting.emplace_back(std::move(key), std::move(pixels));
    }

    std::vector<std::pair<std::string, Pixels>> TakeAll()
    {
        std::vector<std::pair<std::string, Pixels>> taken;
        std::lock_guard lock(m_mutex);
        taken.swap(m_waiting);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, Pixels>> m_waiting;
};
