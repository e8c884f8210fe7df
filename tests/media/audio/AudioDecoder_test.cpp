/*
 * Checks the audio decoder modules against fixture files whose rate, channels and length are known
 * in advance. One group of tests probes a file's format without decoding it, and a table-driven
 * test then decodes the same file and counts its frames, so that probe and decoder must agree. The
 * others open a WAV or MP3 module directly, since a module must be opened before blocks are read.
 * ReadBlock takes the buffer's capacity in count and leaves the delivered bytes there, so count is
 * set anew before each read.
 */
#include "MediaTestUtil.h"

#include "media/audio/AudioDecoderModule.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

struct ProbeCase {
    const char* file;
    // Whole seconds, the fraction dropped: 1024 frames at 44100 Hz are about 0.02 s and give 0.
    int length;
    int bitrate; // -1: not checked (variable bit rate)
    int sampleRate;
    // 1 also for the six-channel file, which is decoded to two channels.
    int stereo;
    // Describes the source, not the output: 0 for 8-bit files, although their decoded samples are
    // 16-bit too.
    int bits16;
    long minFrames; // sample frames the module hands out
    long maxFrames;
};

// MPEG and WMA decoders add their encoder delay and pad the last frame.
constexpr long kCodecSlack = 3 * 1152;

// PCM rows have equal limits, because a WAV file must give exactly its frames. The MP3 rows may
// only run over, by up to 3456 frames, while the WMA row may also fall short by as much.
const ProbeCase kProbeCases[] = {
    {"tone_44k_stereo.wav", 3, 0, 44100, 1, 1, 132300, 132300},
    {"tone_22k_mono.wav", 10, 0, 22050, 0, 1, 220500, 220500},
    {"tone_8bit_mono.wav", 2, 0, 11025, 0, 0, 22050, 22050},
    {"tone_8bit_stereo.wav", 2, 0, 11025, 1, 0, 22050, 22050},
    {"tone_6ch.wav", 1, 0, 48000, 1, 1, 48000, 48000},
    {"id3_prefixed.wav", 0, 0, 44100, 1, 1, 1024, 1024},
    {"trailing_chunk.wav", 0, 0, 44100, 1, 1, 1024, 1024},
    {"odd_chunk.wav", 0, 0, 44100, 1, 1, 1024, 1024},
    {"mp3_cbr.mp3", 3, 128, 44100, 1, 1, 132300, 132300 + kCodecSlack},
    {"mp3_id3.mp3", 3, 128, 44100, 1, 1, 132300, 132300 + kCodecSlack},
    {"mp3_vbr.mp3", 3, -1, 44100, 1, 1, 132300, 132300 + kCodecSlack},
    {"mp3_mono.mp3", 10, 64, 22050, 0, 1, 220500, 220500 + kCodecSlack},
    {"tone.wma", 3, 128, 44100, 1, 1, 132300 - kCodecSlack, 132300 + kCodecSlack},
};

TEST(AudioProbe, ReportsFormatAndDecodesEveryFrame)
{
    for (const ProbeCase& c : kProbeCases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        AudioFileInfo info;
        // A failed ASSERT leaves the whole test, so the later rows of the table are not run; a
        // failed EXPECT lets them go on.
        ASSERT_EQ(ProbeAudioFile(path.c_str(), &info), 1);
        EXPECT_EQ(info.length, c.length);
        if (c.bitrate >= 0) {
            EXPECT_EQ(info.bitrate, c.bitrate);
        }
        EXPECT_EQ(info.sampleRate, c.sampleRate);
        EXPECT_EQ(info.stereo, c.stereo);
        EXPECT_EQ(info.bits16, c.bits16);
        EXPECT_EQ(GetAudioFileDuration(path.c_str()), c.length);

        auto module = InitDecoderModuleForPath(path);
        ASSERT_EQ(module->Open(path), 1);
        const auto bytes = DecodeAll(*module);
        // Output is 16-bit whatever the source, so a frame is 4 bytes in stereo and 2 in mono. The
        // 8-bit mono tone must give 44100 bytes for its 22050 frames.
        const long frames = static_cast<long>(bytes.size() / (c.stereo ? 4 : 2));
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

TEST(AudioProbe, RefusesWhatItCannotDecode)
{
    // Must exist before the first probe, so that a message box raised by any of them is recorded
    // for the check at the end.
    FakeUIServices ui;
    for (const char* name : {"tone_adpcm.wav", "zero_rate.wav", "zero_align.wav", "not_riff.wav", "truncated.wav",
                             "garbage.mp3", "garbage.wma", "missing.wav", "tone.mp4", "tone_44k_stereo"}) {
        SCOPED_TRACE(name);
        // Filled with non-zero values to prove that a refused file clears the result instead of
        // leaving the caller's old data in it.
        AudioFileInfo info{1, 2, 3, 4, 5};
        EXPECT_EQ(ProbeAudioFile(Fixture(name).c_str(), &info), 0);
        EXPECT_EQ(info.length + info.bitrate + info.sampleRate + info.stereo + info.bits16, 0);
        EXPECT_EQ(GetAudioFileDuration(Fixture(name).c_str()), 0);
    }
    AudioFileInfo info{1, 2, 3, 4, 5};
    EXPECT_EQ(ProbeAudioFile(nullptr, &info), 0);
    EXPECT_EQ(info.sampleRate, 0);
    // FFmpeg here has WMA decoders, so nobody is told to go and get them.
    EXPECT_TRUE(ui.CallsOf("MessageBox").empty());
}

TEST(AudioProbe, ExtensionIsCaseInsensitive)
{
    const std::string folder = MakeScratchFolder("ext");
    std::filesystem::copy_file(Fixture("mp3_cbr.mp3"), folder + "Loud.MP3");
    std::filesystem::copy_file(Fixture("tone_44k_stereo.wav"), folder + "x.Wav");
    EXPECT_EQ(GetAudioFileDuration((folder + "Loud.MP3").c_str()), 3);
    EXPECT_EQ(GetAudioFileDuration((folder + "x.Wav").c_str()), 3);
    // A dot in a folder name starts no extension; in a file name the last dot counts, and the
    // result is lower case.
    EXPECT_EQ(AudioFileExtension("/music.d/song"), "");
    EXPECT_EQ(AudioFileExtension("/a/b.c.WMA"), "wma");
}

TEST(WavDecoder, WidensAndMixesDownToSixteenBitPcm)
{
    // Every fixture holds a half-scale sine: RMS of 0.5 / sqrt(2) of full scale.
    const double expectedRms = 0.5 / std::sqrt(2.0) * 32768;
    for (const char* name : {"tone_8bit_mono.wav", "tone_8bit_stereo.wav", "tone_6ch.wav"}) {
        SCOPED_TRACE(name);
        auto module = InitWavDecoderModule();
        ASSERT_EQ(module->Open(Fixture(name)), 1);
        AudioFileInfo info;
        module->GetInfo(&info);
        const auto samples = AsSamples(DecodeAll(*module));
        double sum = 0;
        for (std::int16_t s : samples)
            sum += static_cast<double>(s) * s;
        // The expected value is about 11585, so the 2 % tolerance allows some 232 either way. A
        // wrong scale in widening or mixing down falls outside it.
        EXPECT_NEAR(std::sqrt(sum / static_cast<double>(samples.size())), expectedRms, expectedRms * 0.02);
        if (!info.bits16) {
            // An 8-bit sample widened to 16 bits fills the high byte only, so each result is a
            // multiple of 256.
            EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s % 256 == 0; }));
        }
    }
}

TEST(WavDecoder, DeliversOnlyTheDataChunk)
{
    // 16 runs of the values 0 to 255 make 4096 bytes, the 1024 stereo frames the probe table
    // expects. Comparing whole vectors shows up a stray header or trailing byte as well as a
    // missing one.
    std::vector<std::uint8_t> pcm;
    for (int i = 0; i < 16; ++i)
        for (int b = 0; b < 256; ++b)
            pcm.push_back(static_cast<std::uint8_t>(b));
    for (const char* name : {"trailing_chunk.wav", "odd_chunk.wav", "id3_prefixed.wav"}) {
        SCOPED_TRACE(name);
        auto module = InitWavDecoderModule();
        ASSERT_EQ(module->Open(Fixture(name)), 1);
        EXPECT_EQ(DecodeAll(*module, 1000), pcm);
        std::size_t count = 4096;
        std::vector<std::uint8_t> buffer(count);
        // Reading past the end is allowed: it returns 0 and sets count to 0.
        EXPECT_EQ(module->ReadBlock(buffer.data(), &count), 0);
        EXPECT_EQ(count, 0u);
    }
}

TEST(WavDecoder, CountsWholeSecondsRead)
{
    auto module = InitWavDecoderModule();
    ASSERT_EQ(module->Open(Fixture("tone_22k_mono.wav")), 1);
    // At 22050 Hz in 16-bit mono a second is 44100 bytes, so this buffer holds 1.5 seconds. The
    // first read gives position 1 and the second 3; rounding each block down by itself would give
    // only 2.
    std::vector<std::uint8_t> buffer(44100 * 3 / 2);
    std::size_t count = buffer.size();
    ASSERT_EQ(module->ReadBlock(buffer.data(), &count), 1);
    EXPECT_EQ(module->GetPosition(), 1);
    count = buffer.size();
    module->ReadBlock(buffer.data(), &count);
    EXPECT_EQ(module->GetPosition(), 3);
}

TEST(Mp3Decoder, MonoBlocksAndTheLastBlock)
{
    auto module = InitMp3DecoderModule();
    ASSERT_EQ(module->Open(Fixture("mp3_mono.mp3")), 1);
    std::vector<std::uint8_t> buffer(4096);
    std::size_t count = 4096;
    ASSERT_EQ(module->ReadBlock(buffer.data(), &count), 1);
    EXPECT_EQ(count, 4096u); // 2048 mono samples

    // Read on until the end: the end's bytes come with result 0, then nothing more.
    int result = 1;
    while (result == 1) {
        count = 4096;
        result = module->ReadBlock(buffer.data(), &count);
    }
    EXPECT_LT(count, 4096u);
    count = 4096;
    EXPECT_EQ(module->ReadBlock(buffer.data(), &count), 0);
    EXPECT_EQ(count, 0u);
    // Padding does not change the second: even the full slack of 3456 frames is only about 0.16 s
    // at 22050 Hz.
    EXPECT_EQ(module->GetPosition(), 10);
}

TEST(Mp3Decoder, DecodesLikeFfmpeg)
{
    for (const char* name : {"mp3_cbr.mp3", "mp3_vbr.mp3", "mp3_id3.mp3"}) {
        SCOPED_TRACE(name);
        const std::string raw = RunCommand("ffmpeg -v error -i '" + Fixture(name) + "' -f s16le -");
        const auto reference = AsSamples(std::vector<std::uint8_t>(raw.begin(), raw.end()));
        // Two samples a frame for 88200 frames, enough for the loudness window below. It also
        // stops the test when ffmpeg gives no output.
        ASSERT_GT(reference.size(), 2u * 88200);
        auto mp3 = InitMp3DecoderModule();
        ASSERT_EQ(mp3->Open(Fixture(name)), 1);
        const auto decoded = AsSamples(DecodeAll(*mp3));
        // Same loudness in the middle of the file, where delay and padding do not reach.
        const double expected = StereoRms(reference, 44100, 44100);
        // Loudness is compared, not single samples, because two decoders may begin their output at
        // different offsets.
        EXPECT_NEAR(StereoRms(decoded, 44100, 44100), expected, expected * 0.01);
    }
}

} // namespace
