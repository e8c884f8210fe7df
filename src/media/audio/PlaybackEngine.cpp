/*
 * Plays one audio file at a time on a background thread. The public functions only post messages
 * to a queue; EngineThread takes them in order, picks a decoder module and keeps a set of output
 * blocks filled from it. The device's callback sets blockDone and wakes the thread to refill. Two
 * events report progress: endOfTrack when the decoder has no more data, playedOut when the last
 * queued block has sounded. Both belong to the caller and must outlive the engine.
 */
#include "media/audio/PlaybackEngine.h"

#include "media/audio/AudioDecoderModule.h"
#include "media/audio/WaveOutDevice.h"
#include "platform/core/Event.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum Command : unsigned {
    kQuit = 0x8001,
    kOpen = 0x8002,
    kPlay = 0x8004,
    kStop = 0x8005,
    kVolume = 0x800F,
};

// The name matters only to kOpen and the value only to kVolume.
struct Message {
    Command command;
    std::string name;
    int value = 0;
};

constexpr int kOutputBlocks = 16;
// One block is 262144 bytes, about 1.5 s of 44100 Hz stereo; all sixteen take 4 MiB and hold about
// 24 s.
constexpr std::size_t kOutputBlockBytes = 0x40000;

} // namespace

// The part shared between callers, the engine thread and the device callback. The mutex guards
// queue, blockDone and endOfTrack; playedOut is set before the thread starts and does not change
// afterwards.
struct PlaybackEngine {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Message> queue;
    bool blockDone = false; // set by the device, guarded by mutex
    Event* endOfTrack = nullptr;
    Event* playedOut = nullptr;
    std::atomic<bool> outputFailed{false};

    void Post(Message message)
    {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(message));
        }
        wake.notify_all();
    }
    void Run();
};

namespace {

// The engine thread's own state; only that thread touches it.
class EngineThread {
public:
    explicit EngineThread(PlaybackEngine& engine) : m_engine(engine) {}
    void Run();

private:
    void HandleOpen(const std::string& name);
    void HandlePlay();
    void HandleStop();
    void HandleVolume(int percent);
    bool OpenOutput();
    void CloseOutput();
    void Refill();
    std::size_t QueuedBlocks() const;
    bool AnotherOpenQueued();
    void WaitForWork(bool forMessageOnly);
    void WaitForBlockDone();

    PlaybackEngine& m_engine;
    std::unique_ptr<AudioDecoderModule> m_modules[3];
    // Points into m_modules and owns nothing; null means that no file is being decoded, though
    // earlier blocks may still be sounding.
    AudioDecoderModule* m_decoder = nullptr;
    WaveOutDevice m_output;
    bool m_outputOpen = false;
    // Makes Run skip one wait, so that a newly opened device gets its first blocks at once.
    bool m_refill = false;
    int m_volume = 100;
    AudioFileInfo m_outputFormat;
    std::vector<std::uint8_t> m_memory;
    std::array<WaveOutDevice::Block, kOutputBlocks> m_blocks;
};

// With forMessageOnly the thread sleeps until a command arrives. Otherwise a finished block or one
// second also wakes it.
void EngineThread::WaitForWork(bool forMessageOnly)
{
    std::unique_lock lock(m_engine.mutex);
    auto ready = [&] { return !m_engine.queue.empty() || (!forMessageOnly && m_engine.blockDone); };
    if (forMessageOnly)
        m_engine.wake.wait(lock, ready);
    else
        m_engine.wake.wait_for(lock, std::chrono::milliseconds(1000), ready);
    if (!forMessageOnly)
        m_engine.blockDone = false;
}

// Ignores the command queue, so commands posted meanwhile stay waiting. The caller loops and
// counts the blocks again after each wake or timeout.
void EngineThread::WaitForBlockDone()
{
    std::unique_lock lock(m_engine.mutex);
    m_engine.wake.wait_for(lock, std::chrono::milliseconds(1000), [&] { return m_engine.blockDone; });
    m_engine.blockDone = false;
}

// The message being handled has already left the queue, so an open found here is a newer one.
bool EngineThread::AnotherOpenQueued()
{
    std::lock_guard lock(m_engine.mutex);
    for (const Message& message : m_engine.queue)
        if (message.command == kOpen)
            return true;
    return false;
}

std::size_t EngineThread::QueuedBlocks() const
{
    std::size_t queued = 0;
    for (const auto& block : m_blocks)
        queued += block.queued ? 1 : 0;
    return queued;
}

void EngineThread::Run()
{
    m_modules[0] = InitMp3DecoderModule();
    m_modules[1] = InitWavDecoderModule();
    m_modules[2] = InitWmaDecoderModule();
    bool quit = false;
    while (!quit) {
        // All waiting commands are carried out before any sound is decoded; each is taken out
        // under the lock but handled without it, so callers can post meanwhile.
        while (true) {
            Message message;
            {
                std::lock_guard lock(m_engine.mutex);
                if (m_engine.queue.empty())
                    break;
                message = std::move(m_engine.queue.front());
                m_engine.queue.pop_front();
            }
            switch (message.command) {
            case kQuit: quit = true; break;
            case kOpen: HandleOpen(message.name); break;
            case kPlay: HandlePlay(); break;
            case kStop: HandleStop(); break;
            case kVolume: HandleVolume(message.value); break;
            }
            if (quit)
                break;
        }
        if (quit)
            break;
        if (m_outputOpen) {
            if (!m_refill) {
                WaitForWork(false);
                std::lock_guard lock(m_engine.mutex);
                // Commands go first. The wait has already cleared blockDone, but the free blocks
                // stay marked as free, and the one-second limit of the next wait brings Refill
                // round even without a new signal.
                if (!m_engine.queue.empty())
                    continue;
            }
            if (m_decoder) {
                // Once decoding has ended, the thread keeps coming back here until the last block
                // is played, and only then reports playedOut and closes the device.
                Refill();
            } else if (QueuedBlocks() == 0) {
                if (m_engine.playedOut)
                    m_engine.playedOut->Set();
                CloseOutput();
            }
        } else {
            // Without an open device only a command can change anything. A file that is open but
            // not yet played also waits here.
            WaitForWork(true);
        }
        m_refill = false;
    }
    if (m_decoder)
        m_decoder->Close();
    m_decoder = nullptr;
    CloseOutput();
    for (auto& module : m_modules)
        module.reset();
}

void EngineThread::HandleOpen(const std::string& name)
{
    // Quick changes of file only open the last one.
    if (AnotherOpenQueued())
        return;
    if (m_decoder)
        m_decoder->Close();
    m_decoder = nullptr;

    // A name ending exactly in ".wma" goes to the WMA module alone. Any other file tries the
    // module its extension names first (a wrong extension must not make a file unplayable, and
    // the MP3 scan could take PCM noise for a frame), then the rest as MP3, WAV, WMA.
    const std::string extension = AudioFileExtension(name);
    const bool wmaOnly = name.size() >= 4 && name.compare(name.size() - 4, 4, ".wma") == 0;
    const int named = extension == "mp3" ? 0 : extension == "wav" ? 1 : extension == "wma" ? 2 : -1;
    // For "song.wav" the order is 1, 0, 1, 2: WAV, then MP3, the repeated 1 is skipped, then WMA.
    // With an unknown extension the leading -1 is skipped.
    const int order[4] = {named, 0, 1, 2};
    for (int k = 0; k < 4; ++k) {
        const int index = order[k];
        if (m_decoder || index < 0 || (k > 0 && index == named) || (wmaOnly && index != 2))
            continue;
        if (m_modules[index]->Open(name))
            m_decoder = m_modules[index].get();
    }
    // With the device closed, the format is settled later, when Play opens it.
    if (!m_decoder || !m_outputOpen)
        return;
    AudioFileInfo info;
    m_decoder->GetInfo(&info);
    // With an equal format the device stays open and the new file's blocks follow those still
    // queued, without a gap for reopening. Otherwise the old sound plays out first, because the
    // device is opened for one format.
    if (info.sampleRate != m_outputFormat.sampleRate || info.stereo != m_outputFormat.stereo) {
        while (QueuedBlocks() > 0)
            WaitForBlockDone();
        CloseOutput();
        if (!OpenOutput())
            return;
        m_refill = true;
    }
}

void EngineThread::HandlePlay()
{
    // A file that no module could open has nothing to play: say so at once, so that a player
    // waiting for the end moves on instead of waiting forever.
    if (!m_decoder) {
        // If the device is still open, earlier blocks are sounding and Run sets the event once
        // they are done.
        if (!m_outputOpen && m_engine.playedOut)
            m_engine.playedOut->Set();
        return;
    }
    if (!m_outputOpen) {
        if (!OpenOutput())
            return;
        m_refill = true;
    }
    m_output.Restart();
}

// Drops the queued sound and sets neither event, so whoever stops the engine must not wait for
// playedOut.
void EngineThread::HandleStop()
{
    if (m_decoder)
        m_decoder->Close();
    m_decoder = nullptr;
    if (m_outputOpen)
        CloseOutput();
}

void EngineThread::HandleVolume(int percent)
{
    // Kept even while no device is open; OpenOutput applies it to the next one.
    m_volume = percent;
    if (m_outputOpen)
        m_output.SetVolume(PlaybackVolumeForPercent(percent));
}

// Needs a decoder, whose format decides how the device is opened. On failure m_decoder is null
// afterwards, so callers must not go on using it.
bool EngineThread::OpenOutput()
{
    AudioFileInfo info;
    m_decoder->GetInfo(&info);
    m_outputFormat = info;
    // Every module hands out 16-bit samples, whatever the file stores.
    PlaybackEngine& engine = m_engine;
    // The callback touches only the shared record under its mutex and leaves the thread's own
    // state alone. A sample rate of zero or less counts as a failed open.
    const bool opened = info.sampleRate > 0 && m_output.Open(info.sampleRate, info.stereo ? 2 : 1, [&engine] {
        {
            std::lock_guard lock(engine.mutex);
            engine.blockDone = true;
        }
        engine.wake.notify_all();
    });
    if (!opened) {
        // Without a sound card the file cannot be played: drop it instead of waiting forever.
        m_engine.outputFailed = true;
        m_decoder->Close();
        m_decoder = nullptr;
        return false;
    }
    m_engine.outputFailed = false;
    // The block pointers are taken after this, since assign may move the storage. All blocks start
    // as free, so the first Refill can fill the whole set.
    m_memory.assign(static_cast<std::size_t>(kOutputBlocks) * kOutputBlockBytes, 0);
    for (int i = 0; i < kOutputBlocks; ++i) {
        m_blocks[i].data = m_memory.data() + i * kOutputBlockBytes;
        m_blocks[i].length = 0;
        m_blocks[i].queued = false;
    }
    m_outputOpen = true;
    m_output.SetVolume(PlaybackVolumeForPercent(m_volume));
    return true;
}

void EngineThread::CloseOutput()
{
    if (!m_outputOpen)
        return;
    // The device is emptied and closed before m_memory is released, because the queued blocks
    // point into it.
    m_output.Restart();
    m_output.Reset();
    m_output.Close();
    m_outputOpen = false;
    m_memory.clear();
    m_memory.shrink_to_fit();
}

// Fills every free block until the decoder runs out. Needs a decoder on entry and may leave it
// null.
void EngineThread::Refill()
{
    for (auto& block : m_blocks) {
        if (block.queued)
            continue;
        std::size_t count = kOutputBlockBytes;
        auto* memory = const_cast<std::uint8_t*>(block.data);
        // count goes in as the room in the block and comes back as the bytes decoded. The last
        // call may return both data and the end, so the data is queued before the end is handled.
        const int more = m_decoder->ReadBlock(memory, &count);
        if (count > 0) {
            block.length = count;
            m_output.Write(&block);
        }
        if (!more) {
            m_decoder->Close();
            m_decoder = nullptr;
            // Reset before endOfTrack is set, so that a listener who then waits for playedOut does
            // not meet an old signal.
            if (m_engine.playedOut)
                m_engine.playedOut->Reset();
            Event* end;
            {
                // Read under the lock because PlaybackEngineSetEndEvent may replace it from
                // another thread.
                std::lock_guard lock(m_engine.mutex);
                end = m_engine.endOfTrack;
            }
            if (end)
                end->Set();
            break;
        }
    }
}

} // namespace

unsigned PlaybackVolumeForPercent(int percent)
{
    // 50 gives 32800 and 99 gives 64944. 100 would give 65600, too much for 16 bits, so it becomes
    // 65535; negative values give 0.
    const long volume = static_cast<long>(percent < 0 ? 0 : percent) * 656;
    return volume > 65520 ? 65535u : static_cast<unsigned>(volume);
}

// The caller owns the result and must hand it to DestroyPlaybackEngine, since deleting a record
// whose thread is still joinable would terminate the program.
PlaybackEngine* CreatePlaybackEngine(Event* endOfTrack, Event* playedOut)
{
    auto* engine = new PlaybackEngine;
    engine->endOfTrack = endOfTrack;
    engine->playedOut = playedOut;
    engine->thread = std::thread([engine] {
        EngineThread state(*engine);
        state.Run();
    });
    return engine;
}

// Like the other posting calls, this returns before anything has happened; a file that cannot be
// opened shows up later through the events.
void PlaybackEngineOpen(PlaybackEngine* engine, const std::string& fileName)
{
    if (engine)
        engine->Post({kOpen, fileName, 0});
}

void PlaybackEnginePlay(PlaybackEngine* engine)
{
    if (engine)
        engine->Post({kPlay, {}, 0});
}

void PlaybackEngineStop(PlaybackEngine* engine)
{
    if (engine)
        engine->Post({kStop, {}, 0});
}

void PlaybackEngineSetVolume(PlaybackEngine* engine, int percent)
{
    if (engine)
        engine->Post({kVolume, {}, percent});
}

void PlaybackEngineSetEndEvent(PlaybackEngine* engine, Event* endOfTrack)
{
    if (!engine)
        return;
    std::lock_guard lock(engine->mutex);
    engine->endOfTrack = endOfTrack;
}

bool PlaybackEngineOutputFailed(PlaybackEngine* engine)
{
    // The flag stays set until a device is opened successfully again.
    return engine && engine->outputFailed;
}

void DestroyPlaybackEngine(PlaybackEngine* engine)
{
    if (!engine)
        return;
    // Commands posted earlier are still handled before these two, so this call can take a while.
    engine->Post({kStop, {}, 0});
    engine->Post({kQuit, {}, 0});
    // The thread is joined before its record goes: it still reads the record while it ends.
    if (engine->thread.joinable())
        engine->thread.join();
    delete engine;
}
