/*
 * Runs the background music job from a file list to a finished MP3 and judges the result with
 * ffprobe and ffmpeg, so both tools must be on the path. Most tests fill a
 * BackgroundMusicSettings, call RunBackgroundMusicJob and then look at its result, the output file
 * and the messages it posted. The last two tests address the list decoder and the encode task
 * directly, for the inputs they refuse.
 */
#include "MediaTestUtil.h"

#include "media/audio/AudioMessages.h"
#include "media/audio/BackgroundMusicJob.h"
#include "media/audio/Mp3EncodeTask.h"
#include "media/audio/MusicListDecoder.h"
#include "media/audio/WmaDecoderModule.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// ffprobe's view of an MP3: stream sample_rate, channels, bit_rate and the format's duration.
std::map<std::string, std::string> Probe(const std::string& path)
{
    // The chosen output format prints one key=value line per entry, such as sample_rate=44100. The
    // quotes keep a path with spaces in one piece.
    const std::string text =
        RunCommand("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels,bit_rate"
                   ":format=duration,format_name -of default=noprint_wrappers=1 '" +
                   path + "'");
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // If ffprobe fails, the map stays empty; looking up a key then gives an empty string and
        // the caller's comparison fails.
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

std::vector<std::int16_t> DecodeWithFfmpeg(const std::string& path)
{
    // Forcing two channels gives the interleaved frames that StereoRms counts in, even for a mono
    // MP3.
    const std::string raw = RunCommand("ffmpeg -v error -i '" + path + "' -f s16le -ac 2 -");
    return AsSamples(std::vector<std::uint8_t>(raw.begin(), raw.end()));
}

TEST(MusicJob, WritesTheConfiguredMp3)
{
    struct Case {
        int sampleRate;
        int channels;
        int bitrate;
        int expectedChannels;
    };
    // The MP3 runs a little past its whole seconds, so the music outlasts the limit.
    const std::vector<std::string> list = {Fixture("mp3_mono.mp3"), Fixture("tone_8bit_stereo.wav"),
                                           Fixture("tone.wma")};
    // The third case asks for 3 channels and must get 2, while the second keeps a true mono file.
    // The bitrate is in kilobits, ffprobe's figure in bits.
    for (const Case& c : {Case{44100, 2, 112, 2}, Case{22050, 1, 64, 1}, Case{48000, 3, 160, 2}}) {
        SCOPED_TRACE(c.sampleRate);
        BackgroundMusicSettings settings;
        settings.files = list;
        settings.sampleRate = c.sampleRate;
        settings.channels = c.channels;
        settings.bitrate = c.bitrate;
        settings.outputPath = MakeScratchFolder("job") + "bkmusic.mp3";
        Event stop;
        RecordingMessageTarget messages;
        ASSERT_EQ(RunBackgroundMusicJob(settings, &stop, &messages), BackgroundMusicResult::Done);

        auto info = Probe(settings.outputPath);
        EXPECT_EQ(info["codec_name"], "mp3");
        EXPECT_EQ(info["sample_rate"], std::to_string(c.sampleRate));
        EXPECT_EQ(info["channels"], std::to_string(c.expectedChannels));
        EXPECT_EQ(info["bit_rate"], std::to_string(c.bitrate * 1000));
        // 10 + 2 + 3 whole seconds of music, played once.
        EXPECT_NEAR(std::atof(info["duration"].c_str()), 15.0, 0.1);
        EXPECT_FALSE(std::filesystem::exists(settings.outputPath + ".part"));

        // The encoder stops at the limit and says so, then reports the whole limit as done.
        const auto progress = messages.MessagesOf(WM_MP3ENCODE_PROGRESS);
        // At least two reports are needed: one during the work and the closing one checked below.
        ASSERT_GE(progress.size(), 2u);
        // Progress counts the PCM going into the encoder, which has four bytes a frame even when
        // the MP3 is mono. At 22050 Hz that is 15 * 22050 * 4 = 1323000 bytes, or 1291 KB after
        // rounding down.
        const std::uintptr_t limitKb = 15u * c.sampleRate * 4 / 1024;
        EXPECT_EQ(progress.back().wParam, limitKb);
        EXPECT_EQ(progress.back().lParam, static_cast<std::intptr_t>(limitKb));
        EXPECT_EQ(messages.MessagesOf(WM_MP3ENCODE_LIMIT_REACHED).size(), 1u);
        EXPECT_EQ(messages.MessagesOf(WM_MUSICLIST_DECODE_DONE).size(), 1u);
    }
}

TEST(MusicJob, FadesInAndOutLinearly)
{
    // WAV files at both ends, so that the level under each fade is the same file's own.
    BackgroundMusicSettings settings;
    // The files last 10, 3, 3 and 10 seconds, which makes the total of 26. The last one therefore
    // starts at 16 s, and its fade-out runs from 22 s. The sample rate and the fade are left at
    // their defaults, which the sums below take to be 44100 Hz and 4 s.
    settings.files = {Fixture("tone_22k_mono.wav"), Fixture("mp3_cbr.mp3"), Fixture("tone.wma"),
                      Fixture("tone_22k_mono.wav")};
    settings.bitrate = 112;
    settings.outputPath = MakeScratchFolder("fade") + "fade.mp3";
    Event stop;
    ASSERT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::Done);
    const double total = 26.0;
    EXPECT_NEAR(std::atof(Probe(settings.outputPath)["duration"].c_str()), total, 0.1);

    const auto samples = DecodeWithFfmpeg(settings.outputPath);
    const std::size_t window = 882; // 20 ms
    // Measures a window centred on the given time. The subtraction is unsigned, so times below
    // 0.01 s must not be passed.
    auto level = [&](double seconds) {
        return StereoRms(samples, static_cast<std::size_t>(seconds * 44100) - window / 2, window);
    };
    // The full level is averaged over three places outside the fades: after 4 s in the first file,
    // and between 16 s and 22 s in the last.
    const double startLevel = (level(5) + level(7) + level(9)) / 3;
    const double endLevel = (level(18) + level(19.5) + level(21)) / 3;
    // A silent or very quiet output would make the ratios below meaningless, so the test ends here
    // in that case.
    ASSERT_GT(startLevel, 5000);
    for (double t : {0.5, 1.0, 2.0, 3.0, 3.5}) {
        SCOPED_TRACE(t);
        // The gain grows by a quarter each second, so at 0.5 s an eighth of the full level is
        // expected.
        EXPECT_NEAR(level(t) / startLevel, t / 4, 0.03);
    }
    for (double t : {22.5, 23.5, 24.5, 25.5}) {
        SCOPED_TRACE(t);
        // Here the remaining time counts: at 24.5 s there are 1.5 s left, which gives 0.375.
        EXPECT_NEAR(level(t) / endLevel, (total - t) / 4, 0.03);
    }
}

TEST(MusicJob, RepeatsTheListUpToTheShowLength)
{
    BackgroundMusicSettings settings;
    settings.files = {Fixture("tone_44k_stereo.wav")}; // 3 s, decoded three times over
    settings.truncateMusic = true;
    settings.showSeconds = 8;
    settings.outputPath = MakeScratchFolder("repeat") + "repeat.mp3";
    Event stop;
    RecordingMessageTarget messages;
    ASSERT_EQ(RunBackgroundMusicJob(settings, &stop, &messages), BackgroundMusicResult::Done);
    // Two full passes and 2 s of the third make up the 8 s.
    EXPECT_NEAR(std::atof(Probe(settings.outputPath)["duration"].c_str()), 8.0, 0.1);
    EXPECT_EQ(messages.MessagesOf(WM_MP3ENCODE_LIMIT_REACHED).size(), 1u);
}

// Without WMA decoders in FFmpeg, a soundtrack that repeats a WMA file tells the user once what
// is missing, not on every pass.
TEST(MusicJob, MissingWmaSupportIsToldOncePerFile)
{
    FakeUIServices ui;
    // One answer for each pass, so that a box shown again would be answered too and then be
    // counted below.
    ui.messageBoxAnswers = {UIServices::IDNO, UIServices::IDNO, UIServices::IDNO};
    WmaDecoderModule::SetSupportCheck([] { return false; });
    BackgroundMusicSettings settings;
    settings.files = {Fixture("tone.wma"), Fixture("tone_44k_stereo.wav")};
    settings.truncateMusic = true;
    settings.showSeconds = 8; // the list is passed three times
    settings.outputPath = MakeScratchFolder("no_wma") + "repeat.mp3";
    Event stop;
    const BackgroundMusicResult result = RunBackgroundMusicJob(settings, &stop, nullptr);
    // The check is set on the class, not on this job, so it would carry over into later tests. It
    // is put back before the assertion below, which can leave the test early.
    WmaDecoderModule::SetSupportCheck(nullptr);
    EXPECT_EQ(result, BackgroundMusicResult::Done);
    const auto boxes = ui.CallsOf("MessageBox");
    // Must hold before boxes[0] is read.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(Fixture("tone.wma")), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("FFmpeg with the WMA decoders"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.find("Windows Media Player"), std::string::npos) << boxes[0].text;
    EXPECT_TRUE(ui.CallsOf("OpenUrl").empty());
}

TEST(MusicJob, StopsAndReportsTheCancel)
{
    BackgroundMusicSettings settings;
    settings.files = {Fixture("tone_22k_mono.wav")};
    settings.truncateMusic = true;
    // An hour of music keeps the job busy long enough for the stop to arrive in the middle of its
    // work.
    settings.showSeconds = 3600;
    const std::string folder = MakeScratchFolder("stop");
    settings.outputPath = folder + "stopped.mp3";

    Event stop;
    RecordingMessageTarget messages;
    int pumps = 0;
    auto pump = [&] {
        // The job calls pump while it runs, and the third call raises the stop. Neither the output
        // nor its .part file may remain afterwards.
        if (++pumps == 3)
            stop.Set();
    };
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, &messages, pump), BackgroundMusicResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(settings.outputPath));
    EXPECT_FALSE(std::filesystem::exists(settings.outputPath + ".part"));
    EXPECT_EQ(messages.MessagesOf(WM_MP3ENCODE_LIMIT_REACHED).size(), 0u);

    // A cancel made before the start is not lost.
    Event early;
    early.Set();
    EXPECT_EQ(RunBackgroundMusicJob(settings, &early, nullptr), BackgroundMusicResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(settings.outputPath));
}

TEST(MusicJob, NothingToPlay)
{
    const std::string folder = MakeScratchFolder("none");
    Event stop;
    BackgroundMusicSettings settings;
    settings.outputPath = folder + "none.mp3";
    // An empty list comes first, then one with a missing file and a type the job does not take.
    // Both count as no music and not as a failure.
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::NoMusic);
    settings.files = {folder + "missing.mp3", Fixture("tone.ogg")};
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::NoMusic);

    // Files that exist but yield no sound end the job, even when it should repeat them.
    for (bool truncate : {false, true}) {
        // With repeating on, a pass that yields no sound must end the job, since further passes
        // would never reach the 60 s.
        SCOPED_TRACE(truncate);
        settings.files = {Fixture("garbage.mp3"), Fixture("garbage.wma"), Fixture("tone_adpcm.wav")};
        settings.truncateMusic = truncate;
        settings.showSeconds = 60;
        EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::NoMusic);
        EXPECT_FALSE(std::filesystem::exists(settings.outputPath));
    }

    // Repeating music over a show without length would never end.
    settings.files = {Fixture("tone_44k_stereo.wav")};
    settings.truncateMusic = true;
    settings.showSeconds = 0;
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::NoMusic);

    // Unreadable files in between are skipped.
    settings.files = {Fixture("garbage.mp3"), Fixture("tone_44k_stereo.wav")};
    // The settings are shared by the cases above, so repeating has to be switched off again; with
    // a show length of 0 the job would find no music.
    settings.truncateMusic = false;
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::Done);
    EXPECT_NEAR(std::atof(Probe(settings.outputPath)["duration"].c_str()), 3.0, 0.1);
}

TEST(MusicJob, ReportsAnOutputThatCannotBeWritten)
{
    BackgroundMusicSettings settings;
    settings.files = {Fixture("tone_44k_stereo.wav")};
    // The music itself is playable, so the missing folder is the only reason for the result, which
    // must be Failed and not NoMusic.
    settings.outputPath = MakeScratchFolder("nowrite") + "no/such/folder/out.mp3";
    Event stop;
    EXPECT_EQ(RunBackgroundMusicJob(settings, &stop, nullptr), BackgroundMusicResult::Failed);
}

TEST(MusicListDecoder, TakesOnlyMusicFilesUpToAHundred)
{
    CMusicListDecoder decoder;
    decoder.AddFile("/a/b.ogg");
    // The type is taken from the extension, in any case. A name without a dot has none, and the
    // files need not exist to be counted.
    decoder.AddFile("/a/mp3");
    decoder.AddFile("/a/b.MP3");
    decoder.AddFile("/a/b.Wav");
    decoder.AddFile("/a/b.wma");
    EXPECT_EQ(decoder.GetCount(), 3);
    for (int i = 0; i < 120; ++i)
        decoder.AddFile(Fixture("tone_44k_stereo.wav"));
    // The three entries from above stay in the list, so 97 of the 120 are taken.
    EXPECT_EQ(decoder.GetCount(), 100);
    decoder.Clear();
    decoder.AddFile(Fixture("tone_44k_stereo.wav"));
    decoder.AddFile(Fixture("mp3_mono.mp3"));
    // 3 s and 10 s. The MP3 runs slightly past 10 s, but only its whole seconds count.
    EXPECT_EQ(decoder.GetTotalDuration(), 13);
}

TEST(MusicListDecoder, StartRefusesAnIncompleteRecord)
{
    CMusicListDecoder decoder;
    Event stop;
    Event done;
    MusicListDecodeParams params;
    params.stopEvent = &stop;
    params.doneEvent = &done;
    params.output = std::make_shared<BytePipe>();
    EXPECT_EQ(decoder.Start(params), 0); // no entries
    decoder.AddFile(Fixture("tone_44k_stereo.wav"));
    // The list is filled now, so the missing stop event alone must cause the refusal.
    params.stopEvent = nullptr;
    EXPECT_EQ(decoder.Start(params), 0);

    CMp3EncodeTask encoder;
    Mp3EncodeParams encode;
    encode.stopEvent = &stop;
    encode.input = std::make_shared<BytePipe>();
    // The stop event and the input are set, which leaves the output path as the missing part.
    EXPECT_EQ(encoder.Start(encode), 0); // no output path
}

} // namespace
