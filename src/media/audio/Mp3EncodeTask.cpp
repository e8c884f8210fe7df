/*
 * Turns a pipe of 16-bit stereo PCM into an MP3 file on a worker thread. Start copies the
 * parameters and launches EncodeThreadProc, which reads the pipe chunk by chunk, runs it through
 * LAME and appends the result to an AtomicFileWriter that is committed only after a good flush.
 * The exit code and byte count are stored before the done event is set, so an owner waits for that
 * event, or calls Join, before reading them. However the run ends, the pipe's read end is closed.
 */
#include "media/audio/Mp3EncodeTask.h"

#include "media/audio/AudioLibraries.h"
#include "media/audio/AudioMessages.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/MessageTarget.h"

#include <cstdio>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { Audio().lame_close(flags); }
};

} // namespace

CMp3EncodeTask::~CMp3EncodeTask()
{
    // An owner that leaves without waiting must not leave the thread blocked on an empty pipe.
    if (m_thread.joinable() && m_params.input && !(m_params.doneEvent && m_params.doneEvent->IsSet())) {
        // The flag goes up before the pipe closes. In the other order the thread could take the
        // closed pipe for the end of the music and commit a cut file.
        m_abort = true;
        m_params.input->CloseRead();
    }
    Join();
}

int CMp3EncodeTask::Start(const Mp3EncodeParams& params)
{
    // A finished thread stays joinable, so a second Start is refused until Join has been called.
    if (m_thread.joinable() || !params.input || !params.stopEvent || params.outputPath.empty())
        return 0;
    m_params = params;
    if (m_params.sampleRate == 0)
        m_params.sampleRate = 44100;
    // This is the channel count of the MP3 alone; the pipe is read as stereo either way.
    if (m_params.channels != 1)
        m_params.channels = 2;
    // Reset before the thread exists, so that a very short run cannot have its result overwritten.
    m_exitCode = kRunning;
    m_consumed = 0;
    m_abort = false;
    m_thread = std::thread([this] { EncodeThreadProc(); });
    return 1;
}

void CMp3EncodeTask::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

int CMp3EncodeTask::EncodeThreadProc()
{
    BytePipe& input = *m_params.input;
    const Event* stopEvent = m_params.stopEvent;
    auto stopRequested = [&] { return stopEvent->IsSet() || m_abort; };
    const std::uint64_t limit = m_params.byteLimit;
    MessageTarget* notify = m_params.notify;
    std::uint64_t consumed = 0;
    auto finish = [&](int code) {
        // Closing the read end first tells the producer that nobody reads any more. The done event
        // comes last, when both results are in place.
        input.CloseRead();
        m_consumed = consumed;
        m_exitCode = code;
        if (m_params.doneEvent)
            m_params.doneEvent->Set();
        return code;
    };

    // The soundtrack takes its name only once it is whole, so a stopped or failed run never
    // leaves a cut file under that name.
    AtomicFileWriter file(m_params.outputPath);
    if (!file.IsOpen())
        return finish(kCannotCreateFile);

    std::unique_ptr<lame_global_flags, LameDeleter> lame(LoadedAudioLibraries() ? Audio().lame_init() : nullptr);
    const int channels = m_params.channels;
    // The chain stops at the first call that fails. LAME may settle on another bitrate than the
    // one asked for, so the value is read back and a difference counts as a failure.
    if (!lame || Audio().lame_set_in_samplerate(lame.get(), m_params.sampleRate) < 0 ||
        Audio().lame_set_out_samplerate(lame.get(), m_params.sampleRate) < 0 ||
        Audio().lame_set_num_channels(lame.get(), channels) < 0 ||
        Audio().lame_set_mode(lame.get(), channels == 2 ? STEREO : MONO) < 0 || Audio().lame_set_VBR(lame.get(), vbr_off) < 0 ||
        Audio().lame_set_brate(lame.get(), m_params.bitrate) < 0 || Audio().lame_set_bWriteVbrTag(lame.get(), 0) < 0 ||
        Audio().lame_set_error_protection(lame.get(), 0) < 0 || Audio().lame_set_copyright(lame.get(), 0) < 0 ||
        Audio().lame_set_original(lame.get(), 0) < 0 || Audio().lame_set_extension(lame.get(), 0) < 0 ||
        Audio().lame_init_params(lame.get()) < 0 || Audio().lame_get_brate(lame.get()) != m_params.bitrate) {
        file.Discard();
        return finish(kCannotStartEncoder);
    }

    // Samples per chunk count 16-bit samples over all channels, one MPEG frame's worth.
    const std::size_t samplesPerChunk = static_cast<std::size_t>(Audio().lame_get_framesize(lame.get())) * channels;
    // Room for LAME's worst case: 2304 samples give 2880 + 7200 = 10080 bytes. The final flush
    // reuses this buffer.
    const std::size_t mp3Size = samplesPerChunk * 5 / 4 + 7200;
    std::vector<std::int16_t> pcm;
    std::vector<unsigned char> mp3;
    std::vector<std::int16_t> mono;
    try {
        pcm.resize(samplesPerChunk);
        mp3.resize(mp3Size);
        mono.resize(samplesPerChunk);
    } catch (const std::bad_alloc&) {
        file.Discard();
        return finish(kNoMemory);
    }

    // In bytes. With 1152 samples to an MPEG frame, stereo gives 2304 * 2 = 4608 bytes, which just
    // fills pcm; mono gives 1152 bytes, or 288 stereo frames.
    const std::size_t passBytes = samplesPerChunk * channels;
    bool limitReached = false;
    bool writeFailed = false;
    while (true) {
        if (notify)
            notify->PostMessage(WM_MP3ENCODE_PROGRESS, static_cast<std::uintptr_t>(consumed / 1024),
                                static_cast<std::intptr_t>(limit / 1024));
        if (stopRequested())
            break;
        // Tested between chunks, so consumed can pass the limit by less than one chunk.
        if (limit != 0 && consumed >= limit) {
            limitReached = true;
            break;
        }
        auto* bytes = reinterpret_cast<std::uint8_t*>(pcm.data());
        std::size_t got = 0;
        bool ended = false;
        while (got < passBytes) {
            const std::size_t n = input.Read(bytes + got, passBytes - got, stopEvent);
            // Zero ends the run whether the music is over or a stop came in. What was gathered is
            // still encoded, and the two cases are told apart after the loop.
            if (n == 0) {
                ended = true;
                break;
            }
            got += n;
        }
        // Four bytes make one stereo frame; one to three odd bytes at the very end are counted but
        // not encoded.
        const std::size_t frames = got / 4;
        int encoded = 0;
        if (frames > 0) {
            if (channels == 1) {
                // The sum is an int, so 32767 + 32767 does not overflow before it is halved.
                for (std::size_t i = 0; i < frames; ++i)
                    mono[i] = static_cast<std::int16_t>((pcm[2 * i] + pcm[2 * i + 1]) / 2);
                encoded = Audio().lame_encode_buffer(lame.get(), mono.data(), mono.data(), static_cast<int>(frames), mp3.data(),
                                             static_cast<int>(mp3.size()));
            } else {
                encoded = Audio().lame_encode_buffer_interleaved(lame.get(), pcm.data(), static_cast<int>(frames), mp3.data(),
                                                         static_cast<int>(mp3.size()));
            }
            if (encoded < 0) {
                file.Discard();
                return finish(kEncodeFailed);
            }
        }
        // Zero bytes is normal: LAME holds samples back until it can put out a whole frame.
        if (encoded > 0 && !file.Write(mp3.data(), static_cast<std::size_t>(encoded))) {
            writeFailed = true;
            break;
        }
        consumed += got;
        if (ended)
            break;
    }

    // A stop that arrives after the limit was reached no longer counts, and the file is kept.
    const bool stopped = stopRequested() && !limitReached;
    if (!writeFailed && !stopped) {
        const int flushed = Audio().lame_encode_flush(lame.get(), mp3.data(), static_cast<int>(mp3.size()));
        if (flushed < 0) {
            file.Discard();
            return finish(kFlushFailed);
        }
        if (flushed > 0 && !file.Write(mp3.data(), static_cast<std::size_t>(flushed)))
            writeFailed = true;
    }
    if (!writeFailed && !stopped && !file.Commit())
        writeFailed = true;
    // This also runs after a good Commit, so it relies on Discard leaving a committed file alone.
    file.Discard();
    lame.reset();

    if (limitReached && notify) {
        notify->PostMessage(WM_MP3ENCODE_LIMIT_REACHED, 0, 0);
        notify->PostMessage(WM_MP3ENCODE_PROGRESS, static_cast<std::uintptr_t>(limit / 1024),
                            static_cast<std::intptr_t>(limit / 1024));
    }
    if (writeFailed)
        return finish(kWriteFailed);
    if (stopped)
        return finish(kStopped);
    return finish(kFinished);
}
