/*
 * Collects PCM of any length into equal blocks and sends each full one to the output device. The
 * writing side takes a free block, fills it and queues it; the device's done callback gives it
 * back by raising m_free. That callback runs under the SDL device lock and takes m_countMutex, so
 * the device lock must not be requested while m_countMutex is held.
 */
#include "media/audio/WaveOutRing.h"

#include "platform/core/Event.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
constexpr auto kWaitStep = std::chrono::milliseconds(50);
}

CWaveOutRing::CWaveOutRing(int sampleRate, int channels, int count, std::size_t blockSize) : m_free(count)
{
    // Each buffer is allocated on its own because the device keeps pointers to its block.
    for (int i = 0; i < count; ++i) {
        auto buffer = std::make_unique<Buffer>();
        buffer->memory.resize(blockSize);
        m_buffers.push_back(std::move(buffer));
    }
    m_device.Open(sampleRate, channels, [this] { ReleaseBlock(); });
}

CWaveOutRing::~CWaveOutRing()
{
    // Closing drops the queued blocks through ReleaseBlock, which needs the mutex and the count
    // still alive.
    m_device.Close();
}

void CWaveOutRing::ReleaseBlock()
{
    {
        std::lock_guard lock(m_countMutex);
        ++m_free;
    }
    m_countChanged.notify_all();
}

bool CWaveOutRing::TakeFreeBlock(const Event* stop)
{
    if (!m_device.IsOpen())
        return false;
    std::unique_lock lock(m_countMutex);
    while (m_free == 0) {
        if (stop && stop->IsSet())
            return false;
        // Setting the stop event does not signal this condition, so the event is looked at again
        // every 50 ms.
        m_countChanged.wait_for(lock, kWaitStep);
    }
    --m_free;
    return true;
}

bool CWaveOutRing::Write(const void* data, std::size_t length, const Event* stop)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        if (m_mustTake) {
            if (!TakeFreeBlock(stop))
                return false;
            m_mustTake = false;
        }
        Buffer& buffer = *m_buffers[m_current];
        const std::size_t chunk = std::min(length, buffer.memory.size() - buffer.fill);
        std::memcpy(buffer.memory.data() + buffer.fill, bytes, chunk);
        buffer.fill += chunk;
        bytes += chunk;
        length -= chunk;
        if (buffer.fill == buffer.memory.size())
            SendCurrent();
    }
    return true;
}

void CWaveOutRing::SendCurrent()
{
    if (m_mustTake)
        return;
    Buffer& buffer = *m_buffers[m_current];
    if (buffer.fill == 0)
        return;
    buffer.block.data = buffer.memory.data();
    buffer.block.length = buffer.fill;
    buffer.fill = 0;
    // A refused block gets no done callback, so its count is given back here.
    if (!m_device.Write(&buffer.block))
        ReleaseBlock();
    m_current = (m_current + 1) % m_buffers.size();
    m_mustTake = true;
}

void CWaveOutRing::Reset()
{
    m_device.Reset();
}

void CWaveOutRing::Pause()
{
    m_device.Pause();
}

void CWaveOutRing::Restart()
{
    m_device.Restart();
}

bool CWaveOutRing::WaitUntilPlayed(const std::function<bool()>& cancelled)
{
    const int taken = m_mustTake ? 0 : 1; // a block being filled is taken but not queued
    std::unique_lock lock(m_countMutex);
    // With four buffers and one being filled, the wait ends at three free.
    while (m_free + taken < static_cast<int>(m_buffers.size())) {
        if (cancelled() || !m_device.IsOpen())
            return false;
        m_countChanged.wait_for(lock, kWaitStep);
    }
    return true;
}
