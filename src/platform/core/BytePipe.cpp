/*
 * Moves bytes between threads through a fixed ring buffer guarded by one mutex. Write fills the
 * free space behind the unread bytes and Read takes from m_head; both wait on the same condition
 * variable, so each transfer and each close wakes the other side. The closed flags are never
 * cleared, so a pipe serves one stream.
 */
#include "platform/core/BytePipe.h"

#include "platform/core/Event.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
// Waiters re-check the stop event at this interval; the pipe itself notifies immediately.
constexpr auto kStopPoll = std::chrono::milliseconds(20);
} // namespace

// A capacity of 0 becomes 1, since the index arithmetic takes remainders by the buffer size.
BytePipe::BytePipe(std::size_t capacity) : m_buffer(std::max<std::size_t>(capacity, 1)) {}

bool BytePipe::Write(const void* data, std::size_t size, const Event* stop)
{
    auto* bytes = static_cast<const std::uint8_t*>(data);
    std::unique_lock lock(m_mutex);
    while (size > 0) {
        while (m_count == m_buffer.size() && !m_readClosed && !m_writeClosed) {
            // Stop is looked at only while the buffer is full, and part of the data may already be
            // in the pipe when this returns false.
            if (stop && stop->IsSet())
                return false;
            m_cv.wait_for(lock, kStopPoll);
        }
        if (m_readClosed || m_writeClosed)
            return false;
        // With capacity 10, m_head 7 and m_count 2, tail is 9 and room is min(8, 1) = 1; the next
        // pass starts at 0 with room 7.
        const std::size_t tail = (m_head + m_count) % m_buffer.size();
        const std::size_t room = std::min(m_buffer.size() - m_count, m_buffer.size() - tail);
        const std::size_t chunk = std::min(room, size);
        std::memcpy(m_buffer.data() + tail, bytes, chunk);
        m_count += chunk;
        bytes += chunk;
        size -= chunk;
        m_cv.notify_all();
    }
    return true;
}

std::size_t BytePipe::Read(void* data, std::size_t size, const Event* stop)
{
    if (size == 0)
        return 0;
    std::unique_lock lock(m_mutex);
    while (m_count == 0 && !m_writeClosed && !m_readClosed) {
        if (stop && stop->IsSet())
            return 0;
        m_cv.wait_for(lock, kStopPoll);
    }
    // Bytes still buffered after CloseWrite are handed out first.
    if (m_count == 0 || m_readClosed)
        return 0;
    auto* out = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size && m_count > 0) {
        const std::size_t chunk = std::min({size - done, m_count, m_buffer.size() - m_head});
        std::memcpy(out + done, m_buffer.data() + m_head, chunk);
        m_head = (m_head + chunk) % m_buffer.size();
        m_count -= chunk;
        done += chunk;
    }
    m_cv.notify_all();
    return done;
}

void BytePipe::CloseWrite()
{
    std::lock_guard lock(m_mutex);
    m_writeClosed = true;
    m_cv.notify_all();
}

void BytePipe::CloseRead()
{
    std::lock_guard lock(m_mutex);
    m_readClosed = true;
    m_count = 0;
    m_cv.notify_all();
}

bool BytePipe::IsWriteClosed() const
{
    std::lock_guard lock(m_mutex);
    return m_writeClosed;
}
