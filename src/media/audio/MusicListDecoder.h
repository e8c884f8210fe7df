#pragma once
#include "media/audio/AudioTrack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class BytePipe;
class Event;
class MessageTarget;

struct MusicListDecodeParams {
    Event* stopEvent = nullptr;
    Event* doneEvent = nullptr;
    std::shared_ptr<BytePipe> output; // write end; the decoder closes it when it ends
    MessageTarget* notify = nullptr;
    int playOnce = 1;
    int sampleRate = 44100;
};

// Decodes the music list, file after file, into one stream of 16-bit stereo PCM on a thread of
// its own.
class CMusicListDecoder {
public:
    static constexpr std::size_t kMaxEntries = 100;

    CMusicListDecoder() = default;
    ~CMusicListDecoder();
    CMusicListDecoder(const CMusicListDecoder&) = delete;
    CMusicListDecoder& operator=(const CMusicListDecoder&) = delete;

    // Adds an mp3, wav or wma file; anything else, and a full list, is ignored.
    void AddFile(const std::string& path);
    int GetTotalDuration() const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    void Clear();

    void SetByteLimit(std::uint64_t limit) { m_byteLimit = limit; }
    std::uint64_t GetByteLimit() const { return m_byteLimit; }
    void SetFade(int fade) { m_fade = fade; }
    void SetFadeSeconds(int seconds) { m_fadeSeconds = seconds; }

    // Returns 0 without starting when the output, the stop event or the entries are missing.
    int Start(const MusicListDecodeParams& params);
    // Waits for the thread of the last Start.
    void Join();

private:
    struct Entry {
        std::string path;
        std::unique_ptr<CAudioTrack> track;
    };
    void DecodeThreadProc();

    int m_playOnce = 1;
    std::vector<Entry> m_entries;
    Event* m_stopEvent = nullptr;
    Event* m_doneEvent = nullptr;
    std::shared_ptr<BytePipe> m_output;
    MessageTarget* m_notify = nullptr;
    int m_sampleRate = 44100;
    std::uint64_t m_byteLimit = 0;
    int m_fade = 1;
    int m_fadeSeconds = 4;
    std::thread m_thread;
};
