#pragma once
#include "platform/core/JobReporter.h"

#include <atomic>
#include <memory>
#include <thread>

class CAppData;
struct CBasicMovie;

// Completes the basic movie that SetUpBasicMovie began: the per-photo variables, decoration,
// thumbnail strip, soundtrack and one photo clip per frame; saves it over a temporary file,
// patches its network flag, removes the resized photos and writes the HTML page beside the
// player's files. Reports to data->GetProgressTarget() with the publish-run messages and ends
// with WM_PUBLISH_DONE, or WM_PUBLISH_STOPPED when it was cancelled (data->GetCancelEvent()) or
// failed. A failure is told to the reporter with the file and the reason and ends the run
// before the movie is saved when it can; a cancel is told nothing. Opens no message box.
JobOutcome PublishThreadProc(CAppData* data, std::unique_ptr<CBasicMovie> movie, JobReporter& reporter);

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

    // The reporter (none when null) must outlive the run.
    void Start(CAppData* data, std::unique_ptr<CBasicMovie> movie, JobReporter* reporter = nullptr);
    void Join();
    // How the last run ended; valid once Join returned.
    JobOutcome GetOutcome() const { return m_outcome; }

private:
    std::thread m_thread;
    std::atomic<JobOutcome> m_outcome{JobOutcome::kDone};
};
