/*
 * Checks CAudioTrack's fade envelope, byte count, resampling and return codes through a BytePipe.
 * The fade tests send a constant signal through WriteWithFade, so each output sample shows the
 * gain at its position. The decode tests send fixture files through DecodeToHandle and compare the
 * result with what the decoder modules hand out on their own. Writing and draining run one after
 * the other on a single thread, so each pipe must be large enough to hold the output until Drain
 * reads it.
 */
#include "MediaTestUtil.h"

#include "media/audio/AudioDecoderModule.h"
#include "media/audio/AudioTrack.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::uint8_t> Drain(BytePipe& pipe)
{
    // The closed write end lets Read return 0 once the pipe is empty, which ends the loop below.
    pipe.CloseWrite();
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> buffer(65536);
    while (std::size_t n = pipe.Read(buffer.data(), buffer.size()))
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
    return all;
}

// Feeds a constant signal through WriteWithFade in uneven blocks and returns what was written.
std::vector<std::int16_t> FadeConstant(std::int16_t level, std::uint64_t total, std::uint64_t limit)
{
    CAudioTrack track;
    track.SetFade(1, 4);
    // Nothing reads until the loop is over, so the pipe holds the full signal with 64 KB to spare.
    BytePipe pipe(total + 65536);
    std::uint64_t running = 0;
    // 1237 stereo frames, or 4948 bytes. This divides neither the fade length nor the limits used
    // here, so the borders fall inside blocks.
    std::size_t block = 4 * 1237;
    // WriteWithFade advances running itself, so the loop has no step of its own.
    while (running < total) {
        const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(block, total - running));
        std::vector<std::int16_t> samples(bytes / 2, level);
        std::size_t written = 0;
        if (!track.WriteWithFade(&pipe, reinterpret_cast<std::uint8_t*>(samples.data()), bytes, &written, limit,
                                 &running, 44100))
            break;
        EXPECT_EQ(written, bytes);
    }
    return AsSamples(Drain(pipe));
}

TEST(AudioTrackFade, LinearEnvelopeOverTheWholeSoundtrack)
{
    const std::uint64_t limit = 1764000; // 10 s at 44100 Hz
    const auto out = FadeConstant(10000, limit + 100000, limit);
    // The block that crosses the limit is written whole (silent past it); the next is refused.
    ASSERT_GE(out.size() * 2, limit);
    EXPECT_LT(out.size() * 2, limit + 4 * 1237);
    struct Point {
        std::uint64_t byte;
        int value;
    };
    // A 4 s fade covers 705600 bytes at 176400 bytes a second. One second in, the gain is 1/4 and
    // 10000 becomes 2500; two seconds from the end it is 1/2 and gives 5000. The last frame before
    // the limit has a gain of 4/705600, which leaves 0.
    for (const Point& p : std::initializer_list<Point>{{0, 0},
                                                       {176400, 2500},
                                                       {352800, 5000},
                                                       {705600, 10000},
                                                       {1000000, 10000},
                                                       {limit - 352800, 5000},
                                                       {limit - 4, 0},
                                                       {limit, 0}}) {
        SCOPED_TRACE(p.byte);
        if (p.byte / 2 + 1 >= out.size())
            continue;
        EXPECT_EQ(out[p.byte / 2], p.value);
        EXPECT_EQ(out[p.byte / 2 + 1], p.value);
    }
}

TEST(AudioTrackFade, ShortSoundtrackGetsBothFades)
{
    const std::uint64_t limit = 352800; // 2 s, shorter than the 4 s fade
    const auto out = FadeConstant(10000, limit, limit);
    ASSERT_EQ(out.size() * 2, limit);
    EXPECT_EQ(out[176400 / 2], 625); // a quarter in, a quarter out
    EXPECT_EQ(out[0], 0);
}

TEST(AudioTrackFade, RefusesBlocksPastTheLimitAndBreaksOffOnAClosedPipe)
{
    CAudioTrack track;
    BytePipe pipe(1 << 16);
    std::vector<std::uint8_t> block(4096, 1);
    std::uint64_t running = 1000;
    // With running already at the limit the call writes nothing, and the count must stay as it
    // was.
    EXPECT_EQ(track.WriteWithFade(&pipe, block.data(), block.size(), nullptr, 1000, &running, 44100), 0);
    EXPECT_EQ(running, 1000u);
    running = 0;
    pipe.CloseRead();
    EXPECT_EQ(track.WriteWithFade(&pipe, block.data(), block.size(), nullptr, 0, &running, 44100), 0);
}

TEST(AudioTrackFade, CountsPastFourGigabytes)
{
    // Five hours in, a 32-bit count would have wrapped into the fade-in.
    const std::uint64_t fiveHours = 5ull * 3600 * 44100 * 4;
    CAudioTrack track;
    BytePipe pipe(1 << 16);
    std::vector<std::int16_t> samples(2048, 10000);
    // Halfway to a limit of 6350400000 bytes, which does not fit into 32 bits. Both ends are hours
    // away, so the samples must come out at full level.
    std::uint64_t running = fiveHours;
    ASSERT_EQ(track.WriteWithFade(&pipe, reinterpret_cast<std::uint8_t*>(samples.data()), 4096, nullptr, fiveHours * 2,
                                  &running, 44100),
              1);
    EXPECT_EQ(running, fiveHours + 4096);
    EXPECT_EQ(AsSamples(Drain(pipe)), samples);
}

TEST(AudioTrackDecode, PassesMatchingRateThroughUnchanged)
{
    // The module's own output is the reference. With equal rates and the fade off, DecodeToHandle
    // must deliver the same bytes and count them in running.
    auto wav = InitWavDecoderModule();
    ASSERT_EQ(wav->Open(Fixture("tone_44k_stereo.wav")), 1);
    const auto source = DecodeAll(*wav);

    CAudioTrack track;
    track.SetFade(0, 4);
    BytePipe pipe(8 << 20);
    Event stop;
    std::uint64_t running = 0;
    EXPECT_EQ(track.DecodeToHandle(Fixture("tone_44k_stereo.wav"), &stop, &pipe, 44100, 0, &running), 1);
    EXPECT_EQ(running, source.size());
    EXPECT_EQ(Drain(pipe), source);
}

TEST(AudioTrackDecode, ResamplesToTheTargetRate)
{
    struct Case {
        const char* file;
        int target;
        double seconds;
    };
    // The cases cover upsampling and downsampling, mono and stereo, and all three file types.
    // Lengths may differ by a twentieth of a second, which is 2205 frames at 44100 Hz.
    for (const Case& c : {Case{"tone_22k_mono.wav", 44100, 10}, Case{"tone_48k_stereo.wav", 44100, 4},
                          Case{"mp3_mono.mp3", 44100, 10.0 + 1105.0 / 22050}, Case{"tone.wma", 48000, 3}}) {
        SCOPED_TRACE(c.file);
        CAudioTrack track;
        track.SetFade(0, 4);
        BytePipe pipe(16 << 20);
        Event stop;
        std::uint64_t running = 0;
        ASSERT_EQ(track.DecodeToHandle(Fixture(c.file), &stop, &pipe, c.target, 0, &running), 1);
        const auto out = AsSamples(Drain(pipe));
        const double frames = static_cast<double>(out.size()) / 2;
        EXPECT_NEAR(frames, c.seconds * c.target, c.target * 0.05);
        // The sine keeps its level through the converter.
        auto module = InitDecoderModuleForPath(Fixture(c.file));
        ASSERT_EQ(module->Open(Fixture(c.file)), 1);
        AudioFileInfo info;
        module->GetInfo(&info);
        auto source = AsSamples(DecodeAll(*module));
        // The track writes stereo even for a mono file. Doubling each reference sample gives both
        // sides the same frame layout, so that StereoRms measures the same stretch of time.
        if (!info.stereo) {
            std::vector<std::int16_t> both;
            for (std::int16_t s : source)
                both.insert(both.end(), {s, s});
            source.swap(both);
        }
        // Both levels are taken from 1.0 s to 1.5 s, with the start and length given in frames of
        // each side's own rate.
        const double expected = StereoRms(source, info.sampleRate, info.sampleRate / 2);
        EXPECT_NEAR(StereoRms(out, c.target, c.target / 2), expected, expected * 0.03);
        // Left and right carry the same signal.
        EXPECT_NEAR(out[2 * c.target], out[2 * c.target + 1], 2);
    }
}

TEST(AudioTrackDecode, StopsSkipsAndRefuses)
{
    CAudioTrack track;
    BytePipe pipe(1 << 20);
    Event stop;
    std::uint64_t running = 0;
    // A missing or undecodable file returns 1, so a list can go on to its next entry, while the
    // .ogg file returns 0.
    EXPECT_EQ(track.DecodeToHandle(Fixture("missing.mp3"), &stop, &pipe, 44100, 0, &running), 1);
    EXPECT_EQ(track.DecodeToHandle(Fixture("garbage.wma"), &stop, &pipe, 44100, 0, &running), 1);
    EXPECT_EQ(track.DecodeToHandle(Fixture("tone.ogg"), &stop, &pipe, 44100, 0, &running), 0);
    // The stop is raised last, so that it cannot be the reason for the earlier results.
    stop.Set();
    EXPECT_EQ(track.DecodeToHandle(Fixture("tone_44k_stereo.wav"), &stop, &pipe, 44100, 0, &running), 0);
    EXPECT_EQ(running, 0u);
    EXPECT_TRUE(Drain(pipe).empty());
}

} // namespace
