#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class BytePipe;
class CWaveOutRing;
class Event;
class MessageTarget;

struct PcmPlayParams {
    std::shared_ptr<BytePipe> input; // read end; the player closes it when it ends
    Event* stopEvent = nullptr;
    Event* doneEvent = nullptr;
    MessageTarget* notify = nullptr;
    std::uint64_t byteLimit = 0; // 0 = none
};

// Plays raw 16-bit stereo 44100 Hz PCM read from a pipe.
class CPcmStreamPlayer {
public:
    CPcmStreamPlayer();
    ~CPcmStreamPlayer();
    CPcmStreamPlayer(const CPcmStreamPlayer&) = delete;
    CPcmStreamPlayer& operator=(const CPcmStreamPlayer&) = delete;

    // Starts the player thread; 0 when it is already playing or the record has no input.
    int Play(const PcmPlayParams& params);
    // Waits for the thread of the last Play.
    void Join();
    std::uint64_t GetPlayPosition();
    // Drops the sound still queued.
    void StopOutput();

private:
    void PlayThreadProc();

    PcmPlayParams m_params;
    std::uint64_t m_byteLimit = 1764000; // 10 s
    std::uint64_t m_bytesWritten = 0;
    std::unique_ptr<CWaveOutRing> m_ring;
    std::mutex m_lock;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};    // the owner is going away
    std::atomic<bool> m_running{false}; // a thread is playing
};
