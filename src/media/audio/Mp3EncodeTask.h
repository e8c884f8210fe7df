#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class BytePipe;
class Event;
class MessageTarget;

struct Mp3EncodeParams {
    std::shared_ptr<BytePipe> input; // read end; the encoder closes it when it ends
    Event* stopEvent = nullptr;
    Event* doneEvent = nullptr;
    std::uint64_t byteLimit = 0;
    MessageTarget* notify = nullptr;
    int sampleRate = 44100;
    int channels = 2;
    int bitrate = 128; // kbit/s
    std::string outputPath;
};

// Encodes the PCM pipe to a constant-bit-rate MP3 file on a thread of its own. The file appears
// under its name only when the soundtrack is finished.
class CMp3EncodeTask {
public:
    enum ExitCode : int {
        kFinished = 0,
        kCannotCreateFile = 4,
        kCannotStartEncoder = 5,
        kNoMemory = 6,
        kEncodeFailed = 7,
        kFlushFailed = 8,
        kWriteFailed = 9,
        kStopped = 10,
        kRunning = -1,
    };

    CMp3EncodeTask() = default;
    ~CMp3EncodeTask();
    CMp3EncodeTask(const CMp3EncodeTask&) = delete;
    CMp3EncodeTask& operator=(const CMp3EncodeTask&) = delete;

    // Returns 0 without starting when the input, the stop event or the output path is missing.
    int Start(const Mp3EncodeParams& params);
    void Join();
    // The thread's result, known once its done event is set (kRunning before).
    int GetExitCode() const { return m_exitCode; }
    // PCM bytes encoded, known once the done event is set.
    std::uint64_t GetBytesConsumed() const { return m_consumed; }

private:
    int EncodeThreadProc();

    Mp3EncodeParams m_params;
    std::thread m_thread;
    std::atomic<int> m_exitCode{kRunning};
    std::atomic<std::uint64_t> m_consumed{0};
    std::atomic<bool> m_abort{false}; // the owner is going away: end like a stop
};
