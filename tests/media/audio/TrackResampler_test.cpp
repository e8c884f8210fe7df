#include "media/audio/TrackResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A sine converted block by block must come out as the same sine sampled at the new rate: the
// right frequency and level, in step from the first frame to the last, with nothing lost,
// doubled or clicking where one block of the stream meets the next.
TEST(TrackResampler, ConvertsASineIntoTheSameSineAtTheNewRate)
{
    struct Case {
        int channels;
        int inputRate;
        int outputRate;
    };
    for (const Case& c : {Case{2, 48000, 44100}, Case{1, 22050, 44100}, Case{2, 44100, 48000}, Case{1, 8000, 48000},
                          Case{2, 44056, 44100}, Case{2, 96000, 44100}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.inputRate) + " -> " +
                     std::to_string(c.outputRate));
        // Left and right differ in frequency and level, so swapped or mixed channels show.
        const double frequency[2] = {997.0, 1499.0};
        const double level[2] = {0.5, 0.3};
        const std::size_t frames = static_cast<std::size_t>(c.inputRate) * 3 + 1234;
        std::vector<std::int16_t> input(frames * c.channels);
        for (std::size_t i = 0; i < frames; ++i) {
            for (int ch = 0; ch < c.channels; ++ch) {
                const double x = level[ch] * std::sin(2 * kPi * frequency[ch] * i / c.inputRate);
                input[i * c.channels + ch] = static_cast<std::int16_t>(std::lround(x * 32767.5 - 0.5));
            }
        }

        TrackResampler resampler;
        ASSERT_TRUE(resampler.Init(c.channels, c.inputRate, c.outputRate));
        std::vector<float> output;
        std::vector<std::size_t> joins; // output frame where each block's output began
        for (std::size_t at = 0; at < frames;) {
            // Uneven blocks, as decoders deliver them.
            const std::size_t block = std::min<std::size_t>(8191 - at % 13, frames - at);
            ASSERT_TRUE(resampler.Process(input.data() + at * c.channels, block, at + block == frames));
            joins.push_back(output.size() / c.channels);
            output.insert(output.end(), resampler.Output().begin(), resampler.Output().end());
            at += block;
        }
        ASSERT_EQ(output.size() % c.channels, 0u);
        const std::size_t made = output.size() / c.channels;
        const double expected = static_cast<double>(frames) * c.outputRate / c.inputRate;
        EXPECT_NEAR(static_cast<double>(made), expected, 2.0);
        ASSERT_GT(joins.size(), 2u);

        // The ends ring as any band-limited cut does; 20 ms either side are left out.
        const std::size_t edge = static_cast<std::size_t>(c.outputRate / 50);
        for (int ch = 0; ch < c.channels; ++ch) {
            SCOPED_TRACE("channel " + std::to_string(ch));
            double worst = 0;
            std::size_t worstAt = 0;
            double power = 0;
            std::size_t crossings = 0;
            for (std::size_t n = edge; n + edge < made; ++n) {
                const double y = output[n * c.channels + ch];
                const double reference = level[ch] * std::sin(2 * kPi * frequency[ch] * n / c.outputRate);
                if (std::fabs(y - reference) > worst) {
                    worst = std::fabs(y - reference);
                    worstAt = n;
                }
                power += y * y;
                if (n > edge && (output[(n - 1) * c.channels + ch] < 0) != (y < 0))
                    ++crossings;
            }
            const double counted = static_cast<double>(made - 2 * edge);
            // Level: RMS within 0.01 dB of the sine's.
            const double rms = std::sqrt(power / counted);
            EXPECT_NEAR(20 * std::log10(rms / (level[ch] / std::sqrt(2.0))), 0.0, 0.01);
            // Frequency: two zero crossings a period, within 0.1 %.
            const double measured = crossings / 2.0 / (counted / c.outputRate);
            EXPECT_NEAR(measured, frequency[ch], frequency[ch] * 0.001);
            // Every frame, joins included, within two 16-bit steps of the ideal sine: a click,
            // a lost or doubled frame or a shift in time would be hundreds of steps off.
            EXPECT_LT(worst, 2.0 / 32767.5) << "at output frame " << worstAt;
        }
    }
}

} // namespace
