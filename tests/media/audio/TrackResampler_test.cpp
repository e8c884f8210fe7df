#include "media/audio/TrackResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Converting in segments on two converters must give what one converter gives over the whole
// stream: no clicks at the joins, no shift, nothing lost or doubled.
TEST(TrackResampler, SegmentsJoinLikeOneConversion)
{
    struct Case {
        int channels;
        int inputRate;
        int outputRate;
        bool parallel;
    };
    for (const Case& c : {Case{2, 48000, 44100, true}, Case{1, 22050, 44100, true}, Case{2, 44100, 48000, true},
                          Case{1, 8000, 48000, true}, Case{2, 44056, 44100, false}}) {
        SCOPED_TRACE(std::to_string(c.inputRate) + " -> " + std::to_string(c.outputRate));
        const std::size_t frames = static_cast<std::size_t>(c.inputRate) * 3 + 1234;
        std::vector<std::int16_t> input(frames * c.channels);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(-3000, 3000);
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<std::int16_t>(12000 * std::sin(i * 0.01) + noise(random));

        TrackResampler resampler;
        ASSERT_TRUE(resampler.Init(c.channels, c.inputRate, c.outputRate));
        EXPECT_EQ(resampler.IsParallel(), c.parallel);
        std::vector<float> segmented;
        for (std::size_t at = 0; at < frames;) {
            const std::size_t block = std::min<std::size_t>(40960 - at % 7, frames - at);
            ASSERT_TRUE(resampler.Process(input.data() + at * c.channels, block, at + block == frames));
            segmented.insert(segmented.end(), resampler.Output().begin(), resampler.Output().end());
            at += block;
        }

        std::vector<float> in(input.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>((input[i] + 0.5) / 32767.5);
        const double ratio = static_cast<double>(c.outputRate) / c.inputRate;
        std::vector<float> whole(static_cast<std::size_t>(frames * ratio + 4096) * c.channels);
        SRC_DATA data{};
        data.data_in = in.data();
        data.input_frames = static_cast<long>(frames);
        data.data_out = whole.data();
        data.output_frames = static_cast<long>(whole.size() / c.channels);
        data.src_ratio = ratio;
        ASSERT_EQ(src_simple(&data, SRC_SINC_BEST_QUALITY, c.channels), 0);
        whole.resize(static_cast<std::size_t>(data.output_frames_gen) * c.channels);

        ASSERT_NEAR(static_cast<double>(segmented.size()), static_cast<double>(whole.size()), 2.0 * c.channels);
        double worst = 0;
        for (std::size_t i = 0; i < std::min(segmented.size(), whole.size()); ++i)
            worst = std::max(worst, static_cast<double>(std::fabs(segmented[i] - whole[i])));
        EXPECT_LT(worst, 1e-4); // a third of one 16-bit step
    }
}

} // namespace
