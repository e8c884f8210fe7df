#pragma once
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

// The sound card as a queue of caller-owned blocks, played in order on SDL's audio thread. A
// block is done once played or dropped by Reset; the done callback then runs on the audio
// thread (it must not block). Volume is a software gain on the 16-bit samples.
class WaveOutDevice {
public:
    struct Block {
        const std::uint8_t* data = nullptr;
        std::size_t length = 0;
        std::atomic<bool> queued{false};
    };

    WaveOutDevice() = default;
    ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    // 16-bit PCM with one or two channels. The device starts playing at once.
    bool Open(int sampleRate, int channels, std::function<void()> onBlockDone);
    void Close();
    bool IsOpen() const { return m_device != 0; }

    // Queues a block; false when the device is not open.
    bool Write(Block* block);
    void Pause();
    void Restart();
    // Drops every queued block and marks it done.
    void Reset();
    // Bytes played since the device was opened or last reset.
    std::uint64_t GetPosition() const;
    std::size_t QueuedCount() const;
    // Per-channel volume 0..0xFFFF; the two sides are set alike.
    void SetVolume(unsigned volume);

private:
    static void Callback(void* user, Uint8* stream, int length);
    void Fill(Uint8* stream, int length);

    SDL_AudioDeviceID m_device = 0;
    int m_channels = 2;
    std::function<void()> m_onBlockDone;
    std::deque<Block*> m_queue; // guarded by the SDL device lock
    std::size_t m_offset = 0;   // bytes of the front block already played
    std::atomic<std::uint64_t> m_position{0};
    std::atomic<unsigned> m_volume{0xFFFF};
    bool m_subsystemHeld = false;
};
