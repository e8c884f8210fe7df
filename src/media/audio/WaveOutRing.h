#pragma once
#include "media/audio/WaveOutDevice.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class Event;

// A ring of equal output blocks; a count of free blocks keeps at most all of them queued.
class CWaveOutRing {
public:
    CWaveOutRing(int sampleRate, int channels, int count, std::size_t blockSize);
    ~CWaveOutRing();
    CWaveOutRing(const CWaveOutRing&) = delete;
    CWaveOutRing& operator=(const CWaveOutRing&) = delete;

    bool IsOpen() const { return m_device.IsOpen(); }
    // Copies the data into the ring, queuing every block that fills up. Waits for a free block
    // in short steps and gives up (false) when stop is set or the device is not open.
    bool Write(const void* data, std::size_t length, const Event* stop);
    // Queues the current block when it holds data, then moves on to the next one.
    void SendCurrent();
    void Reset();
    void Pause();
    void Restart();
    std::uint64_t GetPosition() const { return m_device.GetPosition(); }
    // Waits until every queued block has played; false when cancelled() turned true first.
    bool WaitUntilPlayed(const std::function<bool()>& cancelled);

private:
    struct Buffer {
        std::vector<std::uint8_t> memory;
        std::size_t fill = 0;
        WaveOutDevice::Block block;
    };
    bool TakeFreeBlock(const Event* stop);
    void ReleaseBlock();

    WaveOutDevice m_device;
    std::vector<std::unique_ptr<Buffer>> m_buffers;
    std::size_t m_current = 0;
    bool m_mustTake = true;
    std::mutex m_countMutex;
    std::condition_variable m_countChanged;
    int m_free;
};
