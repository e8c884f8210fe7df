/*
 * Turns one music file into 16-bit stereo PCM and pushes it into a pipe in blocks. A decoder
 * module chosen by path fills a read buffer; the samples are then either widened from mono in
 * place or run through the resampler, and end in WriteWithFade, which applies the fades and
 * writes. The caller's running byte count is what places a block within the whole soundtrack, so
 * one counter must be passed on from track to track.
 */
#include "media/audio/AudioTrack.h"

#include "media/audio/AudioDecoderModule.h"
#include "media/audio/TrackResampler.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Undoes the converter's input mapping (s + 0.5) / 32767.5 exactly.
inline std::int16_t ToShort(float x)
{
    // Full scale maps to the ends of the range: 1.0 gives 32767 and -1.0 gives -32768. Converter
    // overshoot beyond that is clamped below, as a plain cast would wrap it into a loud click.
    const long value = std::lrint(static_cast<double>(x) * 32767.5 - 0.5);
    if (value > 32767)
        return 32767;
    if (value < -32768)
        return -32768;
    return static_cast<std::int16_t>(value);
}

} // namespace

int CAudioTrack::WriteWithFade(BytePipe* output, std::uint8_t* buffer, std::size_t bytes, std::size_t* written,
                               std::uint64_t limit, std::uint64_t* runningBytes, int sampleRate, const Event* stop)
{
    if (written)
        *written = 0;
    const std::uint64_t start = *runningBytes;
    // Only the block's start is tested, so a block that straddles the limit is still written
    // whole.
    if (limit > 0 && start >= limit)
        return 0;
    if (m_fade) {
        // Fade length in bytes, at 4 bytes per stereo frame: 4 s at 44100 Hz is 705600. Positions
        // and limit are in bytes too, and signed, so that end - p may go negative past the limit.
        const std::int64_t fade = static_cast<std::int64_t>(m_fadeSeconds) * sampleRate * 4;
        const std::int64_t end = static_cast<std::int64_t>(limit);
        auto* samples = reinterpret_cast<std::int16_t*>(buffer);
        const std::size_t frames = bytes / 4;
        for (std::size_t i = 0; i < frames; ++i) {
            const std::int64_t p = static_cast<std::int64_t>(start) + 4 * static_cast<std::int64_t>(i);
            const bool fadeIn = p < fade;
            const bool fadeOut = end > 0 && end - p < fade;
            if (!fadeIn && !fadeOut) {
                // Nothing in between needs touching; skip to where the fade-out begins.
                if (end <= 0)
                    break;
                const std::int64_t next = end - fade; // first position inside the fade-out
                // The loop's own ++i makes up for the -1: with next - p = 40 bytes, skip is 9 and
                // the next frame examined lies 10 frames on, exactly at next.
                const std::int64_t skip = (next - p) / 4 - 1;
                if (skip > 0)
                    i += static_cast<std::size_t>(skip);
                continue;
            }
            for (int channel = 0; channel < 2; ++channel) {
                // 64 bits are needed, as a sample times a byte position soon exceeds 32 bits. In a
                // short soundtrack both fades can apply to one frame and multiply.
                std::int64_t s = samples[2 * i + channel];
                if (fadeIn)
                    s = s * p / fade;
                if (fadeOut)
                    s = p >= end ? 0 : s * (end - p) / fade;
                samples[2 * i + channel] = static_cast<std::int16_t>(s);
            }
        }
    }
    *runningBytes = start + bytes;
    // The running count has already advanced here, even if the write then fails.
    if (!output->Write(buffer, bytes, stop))
        return 0;
    if (written)
        *written = bytes;
    return 1;
}

int CAudioTrack::DecodeToHandle(const std::string& path, const Event* stop, BytePipe* output, int targetRate,
                                std::uint64_t limit, std::uint64_t* runningBytes)
{
    // The two failure values differ on purpose: 0 ends the whole list, 1 only skips this file.
    std::unique_ptr<AudioDecoderModule> module = InitDecoderModuleForPath(path);
    if (!module)
        return 0;
    if (!module->Open(path))
        return 1;
    AudioFileInfo info;
    module->GetInfo(&info);
    if (info.sampleRate <= 0)
        return 1;

    const std::size_t channels = info.stereo ? 2 : 1;
    // Both layouts give 40960 frames a block: 81920 bytes in mono, 163840 in stereo.
    const std::size_t blockBytes = channels * 81920;
    const bool resample = targetRate != 0 && targetRate != info.sampleRate;
    std::vector<std::uint8_t> readBuffer;
    TrackResampler resampler;
    std::vector<std::int16_t> shortOut;
    try {
        // Twice the block size leaves room to double a mono block in place.
        readBuffer.resize(2 * blockBytes);
        if (resample && !resampler.Init(static_cast<int>(channels), info.sampleRate, targetRate))
            return 0;
    } catch (const std::bad_alloc&) {
        return 1;
    }
    const int writeRate = resample ? targetRate : info.sampleRate;
    auto* samples = reinterpret_cast<std::int16_t*>(readBuffer.data());

    while (true) {
        if (stop && stop->IsSet())
            return 0;
        // ReadBlock overwrites this with the bytes it delivered, so it must be set afresh for the
        // next call.
        std::size_t bytes = blockBytes;
        const int more = module->ReadBlock(readBuffer.data(), &bytes);
        // Drops a trailing partial frame, which would otherwise swap or shift the channels.
        bytes -= bytes % (channels * 2);
        const std::size_t frames = bytes / (channels * 2);
        if (!resample) {
            if (channels == 1 && bytes > 0) {
                // Runs backwards because frame i is written to 2i and 2i + 1; going forwards would
                // overwrite samples not yet read.
                for (std::size_t i = frames; i-- > 0;)
                    samples[2 * i] = samples[2 * i + 1] = samples[i];
                bytes *= 2;
            }
            if (bytes > 0 &&
                !WriteWithFade(output, readBuffer.data(), bytes, nullptr, limit, runningBytes, writeRate, stop))
                return 0;
        } else if (bytes > 0 || !more) {
            // A mono file is converted before it is doubled: half the work.
            if (!resampler.Process(samples, frames, !more))
                return 0;
            const std::vector<float>& converted = resampler.Output();
            const std::size_t made = converted.size() / channels;
            shortOut.resize(2 * made);
            for (std::size_t i = 0; i < made; ++i) {
                shortOut[2 * i] = ToShort(converted[i * channels]);
                // The offset channels - 1 picks the right sample in stereo and the same single
                // sample again in mono.
                shortOut[2 * i + 1] = ToShort(converted[i * channels + channels - 1]);
            }
            if (made > 0 && !WriteWithFade(output, reinterpret_cast<std::uint8_t*>(shortOut.data()), made * 4, nullptr,
                                           limit, runningBytes, writeRate, stop))
                return 0;
        }
        // An empty block counts as the end even if the module promises more, which keeps the loop
        // from spinning.
        if (!more || bytes == 0)
            return 1;
    }
}
