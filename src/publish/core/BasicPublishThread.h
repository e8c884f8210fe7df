#pragma once
#include <atomic>
#include <memory>
#include <thread>

class CAppData;
struct CBasicMovie;

// Completes the basic movie that SetUpBasicMovie began: the per-photo variables, decoration,
// thumbnail strip, soundtrack and one photo clip per frame; saves it over a temporary file,
// patches its network flag, removes the resized photos and writes the HTML page. Reports to
// data->GetProgressTarget() with the publish-run messages and stops early when
// data->GetCancelEvent() is set. Returns 0, or -1 when the run failed before the save (the
// soundtrack or a limit of the file format) or the save itself failed.
int PublishThreadProc(CAppData* data, std::unique_ptr<CBasicMovie> movie);

// The sample rate a soundtrack inside a movie is encoded at: the nearest rate SWF streams
// allow that is not above the setting (11025, 22050, 44100; lower settings take 11025).
int SwfSoundSampleRate(int sampleRate);

// Runs PublishThreadProc on its own thread.
class CBasicPublishThread {
public:
    CBasicPublishThread() = default;
    CBasicPublishThread(const CBasicPublishThread&) = delete;
    CBasicPublishThread& operator=(const CBasicPublishThread&) = delete;
    ~CBasicPublishThread() { Join(); }

    void Start(CAppData* data, std::unique_ptr<CBasicMovie> movie);
    void Join();
    int GetResult() const { return m_result; }

private:
    std::thread m_thread;
    std::atomic<int> m_result{0};
};
