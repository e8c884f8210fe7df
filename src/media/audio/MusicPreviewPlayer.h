#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class Event;
class MessageTarget;
struct PlaybackEngine;

struct MusicPreviewParams {
    Event* stopEvent = nullptr;
    Event* doneEvent = nullptr;
    MessageTarget* notify = nullptr;
    int playOnce = 1;
    // With stopAfterTrack set: 1 = finish the current file first, 0 = stop at once.
    int finishCurrentTrack = 0;
    Event* stopAfterTrack = nullptr;
};

// Plays a list of music files in turn through the playback engine.
class CMusicPreviewPlayer {
public:
    static constexpr std::size_t kMaxFiles = 20;

    CMusicPreviewPlayer();
    ~CMusicPreviewPlayer();
    CMusicPreviewPlayer(const CMusicPreviewPlayer&) = delete;
    CMusicPreviewPlayer& operator=(const CMusicPreviewPlayer&) = delete;

    void ClearList() { m_files.clear(); }
    void AddFile(const std::string& name);
    const std::vector<std::string>& GetList() const { return m_files; }
    // Returns 0 without starting when the stop event is missing, the list is empty or a
    // previous run has not ended.
    int Play(const MusicPreviewParams& params);
    // Waits for the thread of the last Play.
    void Join();
    // True when the last Play ended because the sound card could not be opened.
    bool OutputFailed() const { return m_outputFailed; }

private:
    void PlayThreadProc();

    PlaybackEngine* m_engine = nullptr;
    std::unique_ptr<Event> m_endOfTrack;
    std::unique_ptr<Event> m_playedOut;
    MusicPreviewParams m_params;
    std::vector<std::string> m_files;
    std::vector<std::string> m_playing; // the list as it was when Play started
    std::thread m_thread;
    std::atomic<bool> m_quit{false};    // the owner is going away
    std::atomic<bool> m_running{false}; // a thread is playing
    std::atomic<bool> m_outputFailed{false};
};
