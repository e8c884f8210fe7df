/*
 * Plays a list of files in turn by steering a PlaybackEngine from a worker thread. Play copies the
 * list and starts PlayThreadProc, which opens and plays one file, then polls the stop requests,
 * the played-out event and the engine's failure flag until it can move on. The engine signals two
 * events that belong to the player, so it has to be destroyed before they are.
 */
#include "media/audio/MusicPreviewPlayer.h"

#include "media/audio/AudioMessages.h"
#include "media/audio/PlaybackEngine.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"

CMusicPreviewPlayer::CMusicPreviewPlayer()
    : m_endOfTrack(std::make_unique<Event>()), m_playedOut(std::make_unique<Event>())
{
    m_engine = CreatePlaybackEngine(m_endOfTrack.get(), m_playedOut.get());
}

CMusicPreviewPlayer::~CMusicPreviewPlayer()
{
    // The thread polls this flag, so it ends even if the stop event is not set. It must be joined
    // before the engine it uses is destroyed.
    m_quit = true;
    Join();
    if (m_engine) {
        PlaybackEngineStop(m_engine);
        DestroyPlaybackEngine(m_engine);
        m_engine = nullptr;
    }
}

void CMusicPreviewPlayer::AddFile(const std::string& name)
{
    if (!name.empty() && m_files.size() < kMaxFiles)
        m_files.push_back(name);
}

int CMusicPreviewPlayer::Play(const MusicPreviewParams& params)
{
    if (!params.stopEvent || m_files.empty())
        return 0;
    if (m_running)
        return 0;
    // The last thread may have ended without being joined, and assigning to a joinable std::thread
    // terminates the program.
    Join();
    m_params = params;
    m_running = true;
    m_outputFailed = false;
    // The owner may edit its list while the copy plays.
    m_playing = m_files;
    m_thread = std::thread(&CMusicPreviewPlayer::PlayThreadProc, this);
    return 1;
}

void CMusicPreviewPlayer::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CMusicPreviewPlayer::PlayThreadProc()
{
    const MusicPreviewParams params = m_params;
    auto finish = [&] {
        if (m_engine)
            PlaybackEngineStop(m_engine);
        // Cleared before the message and the event go out, so that a listener who answers with
        // Play is not refused.
        m_running = false;
        if (params.notify)
            params.notify->PostMessage(WM_PREVIEW_PLAYLIST_DONE, 0, 0);
        if (params.doneEvent)
            params.doneEvent->Set();
    };
    if (!m_engine) {
        m_endOfTrack->Reset();
        m_playedOut->Reset();
        m_engine = CreatePlaybackEngine(m_endOfTrack.get(), m_playedOut.get());
        if (!m_engine) {
            finish();
            return;
        }
    }
    PlaybackEngineSetEndEvent(m_engine, m_endOfTrack.get());

    bool stop = false;
    bool stopAfterThis = false;
    do {
        for (const std::string& file : m_playing) {
            // A signal left from the previous file would otherwise end this one at once.
            m_playedOut->Reset();
            m_endOfTrack->Reset();
            PlaybackEngineOpen(m_engine, file);
            PlaybackEnginePlay(m_engine);
            while (true) {
                if (params.stopEvent->Wait(50) || m_quit) {
                    stop = true;
                    break;
                }
                if (params.stopAfterTrack && params.stopAfterTrack->IsSet()) {
                    if (!params.finishCurrentTrack) {
                        stop = true;
                        break;
                    }
                    // The wait goes on until this file has played out. With three files and a
                    // request during the second, the third is not opened.
                    stopAfterThis = true;
                }
                // The end-of-track event would be too early: the engine sets it when decoding
                // ends, with blocks still waiting to sound.
                if (m_playedOut->IsSet()) {
                    m_playedOut->Reset();
                    if (stopAfterThis)
                        stop = true;
                    break;
                }
                // No sound card: nothing will ever play out.
                if (PlaybackEngineOutputFailed(m_engine)) {
                    m_outputFailed = true;
                    stop = true;
                    break;
                }
            }
            if (stop)
                break;
        }
    } while (!stop && !params.playOnce);
    finish();
}
