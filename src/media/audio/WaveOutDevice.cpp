/*
 * Plays queued blocks through SDL, which calls Fill on its audio thread whenever it needs more
 * bytes. Write appends to the queue, Fill copies from its front, and Reset empties it; all three
 * work under the SDL device lock, which SDL itself holds around the callback. The owner must leave
 * a block and its data alone until its queued flag is false. g_sdlMutex separately guards opening
 * and closing.
 */
#include "media/audio/WaveOutDevice.h"

#include "media/audio/SdlLibrary.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {
// SDL's subsystem start and stop and its device list are not thread-safe; players on different
// threads share this.
std::mutex g_sdlMutex;

// Only called while a device is open, so the library was found.
const SdlLibrary& Sdl()
{
    return *SdlLibrary::Get();
}
} // namespace

WaveOutDevice::~WaveOutDevice()
{
    Close();
}

bool WaveOutDevice::Open(int sampleRate, int channels, std::function<void()> onBlockDone)
{
    // Close takes g_sdlMutex itself, so it has to run before the lock below.
    Close();
    std::lock_guard lock(g_sdlMutex);
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl || sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_subsystemHeld = true;
    m_channels = channels == 1 ? 1 : 2;
    m_onBlockDone = std::move(onBlockDone);
    m_queue.clear();
    m_offset = 0;
    m_position = 0;

    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(m_channels);
    want.samples = 4096;
    want.callback = &WaveOutDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants.
    m_device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // Gives the subsystem start back at once, so that starts and stops stay paired.
    if (m_device == 0) {
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemHeld = false;
        return false;
    }
    // SDL opens a device paused; nothing would be heard without this.
    Sdl().SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void WaveOutDevice::Close()
{
    // Marks the remaining blocks done before the device goes, or their owner would go on waiting
    // for them.
    if (m_device != 0)
        Reset();
    std::lock_guard lock(g_sdlMutex);
    if (m_device != 0) {
        Sdl().SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystemHeld) {
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemHeld = false;
    }
}

bool WaveOutDevice::Write(Block* block)
{
    if (m_device == 0 || !block)
        return false;
    // Set before the block is in the queue: the audio thread could otherwise play it and clear the
    // flag first, leaving it set for good.
    block->queued = true;
    Sdl().SDL_LockAudioDevice(m_device);
    m_queue.push_back(block);
    Sdl().SDL_UnlockAudioDevice(m_device);
    return true;
}

void WaveOutDevice::Pause()
{
    if (m_device != 0)
        Sdl().SDL_PauseAudioDevice(m_device, 1);
}

void WaveOutDevice::Restart()
{
    if (m_device != 0)
        Sdl().SDL_PauseAudioDevice(m_device, 0);
}

void WaveOutDevice::Reset()
{
    if (m_device == 0)
        return;
    Sdl().SDL_LockAudioDevice(m_device);
    std::deque<Block*> dropped;
    dropped.swap(m_queue);
    m_offset = 0;
    m_position = 0;
    // The flag is cleared before the callback, so whoever it wakes sees the block as free. The
    // callback runs on the calling thread here, with the device lock held.
    for (Block* block : dropped) {
        block->queued = false;
        if (m_onBlockDone)
            m_onBlockDone();
    }
    Sdl().SDL_UnlockAudioDevice(m_device);
}

std::uint64_t WaveOutDevice::GetPosition() const
{
    return m_position;
}

std::size_t WaveOutDevice::QueuedCount() const
{
    if (m_device == 0)
        return 0;
    Sdl().SDL_LockAudioDevice(m_device);
    const std::size_t count = m_queue.size();
    Sdl().SDL_UnlockAudioDevice(m_device);
    return count;
}

void WaveOutDevice::SetVolume(unsigned volume)
{
    m_volume = std::min(volume, 0xFFFFu);
}

void WaveOutDevice::Callback(void* user, Uint8* stream, int length)
{
    static_cast<WaveOutDevice*>(user)->Fill(stream, length);
}

void WaveOutDevice::Fill(Uint8* stream, int length)
{
    const unsigned volume = m_volume;
    std::size_t filled = 0;
    const std::size_t total = static_cast<std::size_t>(length);
    while (filled < total && !m_queue.empty()) {
        Block* block = m_queue.front();
        const std::size_t chunk = std::min(total - filled, block->length - m_offset);
        std::uint8_t* out = stream + filled;
        std::memcpy(out, block->data + m_offset, chunk);
        if (volume < 0xFFFF) {
            // Each sample is scaled in place: 10000 at volume 32767 becomes 4999. Copying with
            // memcpy avoids assuming that the bytes are aligned.
            for (std::size_t i = 0; i + 1 < chunk; i += 2) {
                std::int16_t sample;
                std::memcpy(&sample, out + i, 2);
                sample = static_cast<std::int16_t>(sample * static_cast<long>(volume) / 0xFFFF);
                std::memcpy(out + i, &sample, 2);
            }
        }
        filled += chunk;
        m_offset += chunk;
        m_position += chunk;
        if (m_offset >= block->length) {
            m_queue.pop_front();
            m_offset = 0;
            block->queued = false;
            if (m_onBlockDone)
                m_onBlockDone();
        }
    }
    // SDL expects the whole buffer to be written, so a queue that runs dry is filled up with
    // silence.
    if (filled < total)
        std::memset(stream + filled, 0, total - filled);
}
