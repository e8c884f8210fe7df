#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class Event;

// Bounded in-process byte pipe between one writer and one reader thread. Closing the write end
// gives the reader end-of-file once the buffered bytes are read; closing the read end makes
// every further write fail, so a writer never blocks on a reader that has gone.
class BytePipe {
public:
    explicit BytePipe(std::size_t capacity = 1024 * 1024);
    BytePipe(const BytePipe&) = delete;
    BytePipe& operator=(const BytePipe&) = delete;

    // Writes all bytes, waiting for room. Returns false when the read end is closed, the write
    // end was already closed, or stop is set while waiting.
    bool Write(const void* data, std::size_t size, const Event* stop = nullptr);
    // Reads up to size bytes, waiting until at least one is there. Returns 0 only at
    // end-of-file (write end closed and buffer empty) or when stop is set while waiting.
    std::size_t Read(void* data, std::size_t size, const Event* stop = nullptr);

    void CloseWrite();
    void CloseRead();
    bool IsWriteClosed() const;
    std::size_t Capacity() const { return m_buffer.size(); }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_head = 0;  // next byte to read
    std::size_t m_count = 0; // bytes buffered
    bool m_writeClosed = false;
    bool m_readClosed = false;
};
