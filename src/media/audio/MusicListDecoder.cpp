/*
 * Decodes a list of audio files one after another into a single PCM pipe on a worker thread.
 * AddFile builds the list, Start stores the parameters and launches DecodeThreadProc, which walks
 * the entries until a stop, a failed decode, a silent pass or, with playOnce, the end of the first
 * pass. The thread reads the list and the fade and limit settings without a lock, so they must
 * stay unchanged from Start until Join returns.
 */
#include "media/audio/MusicListDecoder.h"

#include "media/audio/AudioDecoderModule.h"
#include "media/audio/AudioMessages.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"

CMusicListDecoder::~CMusicListDecoder()
{
    // An owner that leaves without waiting must not leave the thread blocked on a full pipe.
    if (m_thread.joinable() && m_output && !(m_doneEvent && m_doneEvent->IsSet()))
        m_output->CloseWrite();
    Join();
}

void CMusicListDecoder::AddFile(const std::string& path)
{
    if (m_entries.size() >= kMaxEntries)
        return;
    const std::string extension = AudioFileExtension(path);
    if (extension != "mp3" && extension != "wav" && extension != "wma")
        return;
    // The same path added twice gives two entries, each with its own track.
    Entry entry{path, std::make_unique<CAudioTrack>()};
    entry.track->SetPath(path);
    m_entries.push_back(std::move(entry));
}

int CMusicListDecoder::GetTotalDuration() const
{
    int total = 0;
    for (const Entry& entry : m_entries)
        total += GetAudioFileDuration(entry.path.c_str());
    return total;
}

void CMusicListDecoder::Clear()
{
    m_entries.clear();
}

int CMusicListDecoder::Start(const MusicListDecodeParams& params)
{
    // Join must come between two runs, even when the first has ended by itself.
    if (m_thread.joinable())
        return 0;
    m_stopEvent = params.stopEvent;
    m_doneEvent = params.doneEvent;
    m_output = params.output;
    m_notify = params.notify;
    m_playOnce = params.playOnce;
    m_sampleRate = params.sampleRate;
    if (!m_output || !m_stopEvent || m_entries.empty())
        return 0;
    m_thread = std::thread(&CMusicListDecoder::DecodeThreadProc, this);
    return 1;
}

void CMusicListDecoder::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CMusicListDecoder::DecodeThreadProc()
{
    // One count carried through all files and passes; each track gets it together with the byte
    // limit.
    std::uint64_t running = 0;
    bool ended = false;
    do {
        const std::uint64_t passStart = running;
        for (Entry& entry : m_entries) {
            if (m_stopEvent->IsSet()) {
                ended = true;
                break;
            }
            entry.track->SetFade(m_fade, m_fadeSeconds);
            // False ends the whole list, not just this file.
            if (!entry.track->DecodeToHandle(entry.path, m_stopEvent, m_output.get(), m_sampleRate, m_byteLimit,
                                             &running)) {
                ended = true;
                break;
            }
        }
        // A pass that yields no sound at all would yield none the next time either.
        if (running == passStart)
            ended = true;
    } while (!m_playOnce && !ended);

    // Closing the write end tells the reader that no more sound will come.
    m_output->CloseWrite();
    m_output.reset();
    // Posted before done is set: once done, the owner may let the target go.
    if (m_notify)
        m_notify->PostMessage(WM_MUSICLIST_DECODE_DONE, 0, 0);
    if (m_doneEvent)
        m_doneEvent->Set();
}
