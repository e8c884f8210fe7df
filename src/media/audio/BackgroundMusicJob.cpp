/*
 * Makes the soundtrack of a show by running two threads joined by a pipe: the decoder turns the
 * music list into PCM and the encoder turns that into an MP3. The calling thread works out the
 * length limit, starts the decoder and then the encoder, and waits for both while pumping the
 * caller's messages. One stop event is shared by both threads. The result is judged only after
 * both have been joined.
 */
#include "media/audio/BackgroundMusicJob.h"

#include "media/audio/Mp3EncodeTask.h"
#include "media/audio/MusicListDecoder.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"

#include <filesystem>
#include <new>

namespace {

// 1048576 bytes, about 5.9 seconds of 16-bit stereo at 44100 Hz.
constexpr std::size_t kPipeBytes = 0x100000;

// Why the encoder ended without a soundtrack.
std::string EncoderFailure(int exitCode, const std::string& path)
{
    const std::string quoted = "\"" + path + "\"";
    switch (exitCode) {
    case CMp3EncodeTask::kCannotCreateFile: return "Cannot create the soundtrack " + quoted + ".";
    case CMp3EncodeTask::kWriteFailed: return "Cannot write the soundtrack " + quoted + ": the disk refused the data.";
    case CMp3EncodeTask::kNoMemory: return "Cannot encode the soundtrack " + quoted + ": out of memory.";
    default: return "Cannot encode the soundtrack " + quoted + ": the MP3 encoder failed.";
    }
}

} // namespace

BackgroundMusicResult RunBackgroundMusicJob(const BackgroundMusicSettings& settings, Event* stop, MessageTarget* notify,
                                            const std::function<void()>& pump, JobReporter* reporter)
{
    JobReporter& report = reporter ? *reporter : JobReporter::None();
    if (!stop)
        return BackgroundMusicResult::Failed;
    CMusicListDecoder decoder;
    CMp3EncodeTask encoder;
    decoder.Clear();
    for (const std::string& file : settings.files) {
        // The error_code overload does not throw; a file that is missing or cannot be examined is
        // left out of the list.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            decoder.AddFile(file);
    }
    if (decoder.GetCount() == 0)
        return BackgroundMusicResult::NoMusic;

    // The pipe carries 16-bit stereo, so a frame is 4 bytes even when the MP3 is to be mono. At
    // 44100 Hz that makes 176400 bytes a second, and a show of 60 seconds gets a limit of 10584000
    // bytes.
    const std::uint64_t bytesPerSecond =
        static_cast<std::uint64_t>(settings.sampleRate > 0 ? settings.sampleRate : 44100) * 4;
    int playOnce = 1;
    std::uint64_t limit = 0;
    if (settings.truncateMusic) {
        // Repeating without a length would never end; a show without length has no music.
        if (settings.showSeconds <= 0)
            return BackgroundMusicResult::NoMusic;
        playOnce = 0;
        limit = static_cast<std::uint64_t>(settings.showSeconds) * bytesPerSecond;
    } else {
        // The list is played once, so its own length is the limit, which is where the fade-out
        // ends.
        limit = static_cast<std::uint64_t>(decoder.GetTotalDuration()) * bytesPerSecond;
    }

    std::shared_ptr<BytePipe> pipe;
    try {
        pipe = std::make_shared<BytePipe>(kPipeBytes);
    } catch (const std::bad_alloc&) {
        report.Error("Create pipe error in encoding background music!");
        return BackgroundMusicResult::Failed;
    }

    // The stop event is deliberately not reset here: a cancel made just before the start counts.
    Event decodeDone;
    // The threads are given pointers to these two locals and to the stop event, so once a thread
    // runs, no path may return before joining it.
    Event encodeDone;
    decoder.SetByteLimit(limit);
    decoder.SetFade(1);
    MusicListDecodeParams decodeParams;
    decodeParams.stopEvent = stop;
    decodeParams.doneEvent = &decodeDone;
    decodeParams.output = pipe;
    decodeParams.notify = notify;
    decodeParams.playOnce = playOnce;
    decodeParams.sampleRate = settings.sampleRate;
    if (!decoder.Start(decodeParams)) {
        report.Error("Cannot start decoding the background music.");
        return BackgroundMusicResult::Failed;
    }

    Mp3EncodeParams encodeParams;
    encodeParams.input = pipe;
    encodeParams.stopEvent = stop;
    encodeParams.doneEvent = &encodeDone;
    encodeParams.byteLimit = limit;
    encodeParams.notify = notify;
    encodeParams.sampleRate = settings.sampleRate;
    // Any value but 1 means stereo.
    encodeParams.channels = settings.channels == 1 ? 1 : 2;
    encodeParams.bitrate = settings.bitrate;
    encodeParams.outputPath = settings.outputPath;
    if (!encoder.Start(encodeParams)) {
        // With no encoder reading, the decoder could wait on a full pipe for good and the Join
        // below would never return.
        pipe->CloseRead(); // lets the decoder end
        decoder.Join();
        report.Error(EncoderFailure(CMp3EncodeTask::kCannotStartEncoder, settings.outputPath));
        return BackgroundMusicResult::Failed;
    }

    // Both events are needed, as either thread may end first. The wait is on the one still
    // running, at most 20 ms at a time, so that pump gets its turn.
    while (!(decodeDone.IsSet() && encodeDone.IsSet())) {
        if (pump)
            pump();
        if (!encodeDone.IsSet())
            encodeDone.Wait(20);
        else
            decodeDone.Wait(20);
    }
    // The events only announce the end; joining makes sure that the threads have finished before
    // the encoder's results are read and the locals go away.
    decoder.Join();
    encoder.Join();

    // Tested before the exit code, so a cancelled encoder is not reported as an error. A stop that
    // arrives after the encoder finished still counts as a cancel.
    if (stop->IsSet())
        return BackgroundMusicResult::Cancelled;
    if (encoder.GetExitCode() != CMp3EncodeTask::kFinished) {
        report.Error(EncoderFailure(encoder.GetExitCode(), settings.outputPath));
        return BackgroundMusicResult::Failed;
    }
    if (encoder.GetBytesConsumed() == 0) {
        // Every file was unreadable: an empty MP3 is no soundtrack.
        std::error_code ec;
        // A failed removal is ignored; the result is NoMusic either way.
        std::filesystem::remove(settings.outputPath, ec);
        return BackgroundMusicResult::NoMusic;
    }
    return BackgroundMusicResult::Done;
}
