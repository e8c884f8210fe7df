/*
 * Decodes one music file to 16-bit stereo PCM and writes it to a pipe, with optional resampling
 * and fades. DecodeToHandle reads blocks from the decoder module, doubles mono samples, converts
 * them when the target rate differs and hands the result to WriteWithFade. The caller's
 * runningBytes holds the output position and is carried on from its value at entry, so the fades
 * and the limit follow that count and not the track. A 0 from WriteWithFade ends the decoding.
 */
#include "media/AudioTrack.h"

#include "media/AudioDecoderModule.h"
#include "platform/BytePipe.h"
#include "platform/Event.h"

#include <samplerate.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct ConverterDeleter {
    void operator()(SRC_STATE* state) const { src_delete(state); }
};
using Converter = std::unique_ptr<SRC_STATE, ConverterDeleter>;

// Maps the 65536 sample values symmetrically onto [-1, 1]; ToShort undoes it exactly.
inline float ToFloat(std::int16_t s) { return static_cast<float>((s + 0.5) / 32767.5); }

inline std::int16_t ToShort(float x)
{
    // Resampling can overshoot full scale, so the result is clamped: 1.01 would give 33095 and
    // becomes 32767.
    const long value = std::lrint(static_cast<double>(x) * 32767.5 - 0.5);
    if (value > 32767)
        return 32767;
    if (value < -32768)
        return -32768;
    return static_cast<std::int16_t>(value);
}

} // namespace

int CAudioTrack::WriteWithFade(BytePipe* output, std::uint8_t* buffer, std::size_t bytes,
                               std::size_t* written, std::uint64_t limit,
                               std::uint64_t* runningBytes, int sampleRate, const Event* stop)
{
    if (written)
        *written = 0;
    const std::uint64_t start = *runningBytes;
    // Only the start is tested: a buffer that crosses the limit is written whole, and the next
    // call returns 0. A limit of 0 means none, and no fade-out.
    if (limit > 0 && start >= limit)
        return 0;
    if (m_fade) {
        // Positions are in bytes, four per stereo frame: 2 seconds at 44100 Hz are 352800 bytes.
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
                // One less than the distance, because continue still runs ++i: with next 40 bytes
                // ahead, skip is 9 and the loop moves on ten frames.
                const std::int64_t skip = (next - p) / 4 - 1;
                if (skip > 0)
                    i += static_cast<std::size_t>(skip);
                continue;
            }
            for (int channel = 0; channel < 2; ++channel) {
                // 64 bits are needed: 32767 times a position of 352800 exceeds 32 bits. Where the
                // fades overlap, both factors apply.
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
    if (!output->Write(buffer, bytes, stop))
        return 0;
    if (written)
        *written = bytes;
    return 1;
}

int CAudioTrack::DecodeToHandle(const std::string& path, const Event* stop, BytePipe* output,
                                int targetRate, std::uint64_t limit, std::uint64_t* runningBytes)
{
    std::unique_ptr<AudioDecoderModule> module = InitDecoderModuleForPath(path);
    if (!module)
        return 0;
    // A file that does not open returns 1, like a finished track, whereas an unknown extension
    // returned 0 above.
    if (!module->Open(path))
        return 1;
    AudioFileInfo info;
    module->GetInfo(&info);
    if (info.sampleRate <= 0)
        return 1;

    const std::size_t channels = info.stereo ? 2 : 1;
    const std::size_t blockBytes = channels * 81920;
    std::vector<std::uint8_t> readBuffer;
    const bool resample = targetRate != 0 && targetRate != info.sampleRate;
    const double ratio = resample ? static_cast<double>(targetRate) / info.sampleRate : 1.0;
    Converter converter;
    std::vector<float> floatIn;
    std::vector<float> floatOut;
    std::vector<std::int16_t> shortOut;
    try {
        // Twice a block, since mono samples are doubled in place.
        readBuffer.resize(2 * blockBytes);
        if (resample) {
            int error = 0;
            converter.reset(src_new(SRC_SINC_BEST_QUALITY, 2, &error));
            if (!converter || src_set_ratio(converter.get(), ratio) != 0)
                return 0;
            // Room in floats for a converted block plus a margin. A mono file going from 44100 to
            // 48000 Hz gets 91213, or 45606 frames, where a full block of 40960 frames yields
            // about 44582.
            const std::size_t room =
                static_cast<std::size_t>(std::trunc(channels * ratio * 81920 + 2048.5));
            floatIn.resize(2 * kBlockFrames * 2);
            floatOut.resize(room);
            shortOut.resize(room);
        }
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // runningBytes counts output bytes, so fade lengths must use the output rate.
    const int writeRate = resample ? targetRate : info.sampleRate;

    while (true) {
        if (stop && stop->IsSet())
            return 0;
        // ReadBlock overwrites bytes with the amount delivered, so the request is set anew on each
        // pass.
        std::size_t bytes = blockBytes;
        const int more = module->ReadBlock(readBuffer.data(), &bytes);
        bytes -= bytes % (channels * 2);
        if (channels == 1 && bytes > 0) {
            auto* samples = reinterpret_cast<std::int16_t*>(readBuffer.data());
            // Runs backwards so that no sample is overwritten before it is read: a b c becomes a a
            // b b c c.
            for (std::size_t i = bytes / 2; i-- > 0;)
                samples[2 * i] = samples[2 * i + 1] = samples[i];
            bytes *= 2;
        }
        if (!resample && bytes > 0) {
            if (!WriteWithFade(output, readBuffer.data(), bytes, nullptr, limit, runningBytes,
                               writeRate, stop))
                return 0;
        } else if (resample && (bytes > 0 || !more)) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(readBuffer.data());
            const std::size_t count = bytes / 2;
            for (std::size_t i = 0; i < count; ++i)
                floatIn[i] = ToFloat(samples[i]);
            SRC_DATA data{};
            data.data_in = floatIn.data();
            data.input_frames = static_cast<long>(count / 2);
            data.end_of_input = more ? 0 : 1;
            data.src_ratio = ratio;
            // One pass normally takes the whole block; the loop also drains the converter's
            // tail at the end of the file.
            do {
                data.data_out = floatOut.data();
                data.output_frames = static_cast<long>(floatOut.size() / 2);
                if (src_process(converter.get(), &data) != 0)
                    return 0;
                const std::size_t made = static_cast<std::size_t>(data.output_frames_gen) * 2;
                for (std::size_t i = 0; i < made; ++i)
                    shortOut[i] = ToShort(floatOut[i]);
                if (made > 0 &&
                    !WriteWithFade(output, reinterpret_cast<std::uint8_t*>(shortOut.data()), made * 2,
                                   nullptr, limit, runningBytes, writeRate, stop))
                    return 0;
                data.data_in += data.input_frames_used * 2;
                data.input_frames -= data.input_frames_used;
                // Without end_of_input the pass is over once the input is used up; at the end it
                // also has to produce nothing more.
                if (data.input_frames == 0 && (!data.end_of_input || data.output_frames_gen == 0))
                    break;
            } while (true);
        }
        if (!more || bytes == 0)
            return 1;
    }
}
