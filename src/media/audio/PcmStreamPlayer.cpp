/*
 * Copies PCM from a pipe to the sound card on a worker thread, through a ring of output blocks.
 * Play starts PlayThreadProc, which fills one block at a time and writes it until the input ends,
 * the byte limit is reached or a stop comes in. The first two let the queued sound play out; a
 * stop drops it. The ring outlives single runs and is shared with callers of GetPlayPosition and
 * StopOutput, hence the mutex.
 */
#include "media/audio/PcmStreamPlayer.h"

#include "media/audio/AudioMessages.h"
#include "media/audio/WaveOutRing.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"

#include <vector>

namespace {
constexpr int kRingBlocks = 40;
// Forty blocks hold 163840 bytes, about 0.93 s of sound at 176400 bytes per second.
constexpr std::size_t kBlockBytes = 4096;
} // namespace

CPcmStreamPlayer::CPcmStreamPlayer() : m_ring(std::make_unique<CWaveOutRing>(44100, 2, kRingBlocks, kBlockBytes)) {}

CPcmStreamPlayer::~CPcmStreamPlayer()
{
    // Without its stop event set the thread still ends: its reads fail once the pipe is closed.
    m_quit = true;
    if (m_thread.joinable() && m_params.input)
        m_params.input->CloseRead();
    Join();
    std::lock_guard lock(m_lock);
    m_ring.reset();
}

int CPcmStreamPlayer::Play(const PcmPlayParams& params)
{
    if (m_running)
        return 0;
    // The previous run may have ended unjoined, and m_params may only be replaced once its thread
    // is gone.
    Join();
    if (!params.input)
        return 0;
    m_params = params;
    m_quit = false;
    m_running = true;
    m_byteLimit = params.byteLimit;
    m_thread = std::thread(&CPcmStreamPlayer::PlayThreadProc, this);
    return 1;
}

void CPcmStreamPlayer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::uint64_t CPcmStreamPlayer::GetPlayPosition()
{
    std::lock_guard lock(m_lock);
    return m_ring ? m_ring->GetPosition() : 0;
}

void CPcmStreamPlayer::StopOutput()
{
    std::lock_guard lock(m_lock);
    if (!m_ring)
        return;
    // Pausing comes first so that the block sent next is not heard before Reset drops it.
    m_ring->Pause();
    m_ring->SendCurrent();
    m_ring->Reset();
}

void CPcmStreamPlayer::PlayThreadProc()
{
    BytePipe& input = *m_params.input;
    const Event* stop = m_params.stopEvent;
    auto stopped = [this, stop] { return (stop && stop->IsSet()) || m_quit; };
    m_bytesWritten = 0;
    std::vector<std::uint8_t> buffer(kBlockBytes);
    bool playedToEnd = false;
    bool deviceOpen;
    {
        // The end of an earlier stream left the card paused.
        std::lock_guard lock(m_lock);
        deviceOpen = m_ring && m_ring->IsOpen();
        if (deviceOpen)
            m_ring->Restart();
    }
    // Without a sound card there is nothing to play: end at once rather than wait for room.
    while (deviceOpen && !stopped()) {
        std::size_t filled = 0;
        bool inputEnded = false;
        // A pipe read may return less than asked for, so reads repeat until the block is full;
        // only the end of the input leaves it short.
        while (filled < buffer.size()) {
            const std::size_t n = input.Read(buffer.data() + filled, buffer.size() - filled, stop);
            if (n == 0) {
                inputEnded = true;
                break;
            }
            filled += n;
        }
        if (stopped())
            break;
        if (filled > 0) {
            bool written;
            {
                // The lock is held through the whole Write, so GetPlayPosition and StopOutput wait
                // until it returns.
                std::lock_guard lock(m_lock);
                written = m_ring->Write(buffer.data(), filled, stop);
            }
            if (!written)
                break;
            m_bytesWritten += filled;
            // Checked after the write, so the limit rounds up to whole blocks: 10000 bytes stop at
            // 12288.
            if (m_byteLimit != 0 && m_bytesWritten >= m_byteLimit) {
                playedToEnd = true;
                break;
            }
        }
        if (inputEnded) {
            playedToEnd = true;
            break;
        }
    }
    if (playedToEnd) {
        // The end of the stream plays out; only a stop drops what is still queued.
        {
            std::lock_guard lock(m_lock);
            m_ring->SendCurrent();
        }
        // Waits without the lock, so that the play position can still be read meanwhile. The ring
        // stays valid because the destructor joins this thread before freeing it.
        m_ring->WaitUntilPlayed(stopped);
    }

    input.CloseRead();
    StopOutput();
    m_running = false;
    if (m_params.notify)
        m_params.notify->PostMessage(WM_PCMPLAYER_DONE, 0, 0);
    if (m_params.doneEvent)
        m_params.doneEvent->Set();
}
