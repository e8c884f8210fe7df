/*
 * Plays fixtures through the preview player, the playback engine and the PCM stream player, and
 * checks what reaches the sound card. DiskCapture makes SDL write the sound to a file, and
 * Contains looks there for the PCM that a decoder module gives for the same fixture. Playing runs
 * in the background: a test starts it, waits for the done event and lets the player go before it
 * reads the capture. Tests without a capture check stopping, refused input and a missing sound
 * card.
 */
#include "MediaTestUtil.h"

#include "media/audio/AudioDecoderModule.h"
#include "media/audio/AudioMessages.h"
#include "media/audio/MusicPreviewPlayer.h"
#include "media/audio/PcmStreamPlayer.h"
#include "media/audio/PlaybackEngine.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// Sends the sound into a file through SDL's disk driver for the test's lifetime.
class DiskCapture {
public:
    DiskCapture() : m_path(MakeScratchFolder("capture") + "out.raw")
    {
        // SDL reads these variables when it opens its audio output, so a DiskCapture must exist
        // before a player starts.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_path.c_str(), 1);
        // Ten times faster than real time, slow enough that the players keep the card fed.
        setenv("SDL_DISKAUDIODELAY", "10", 1);
    }
    // Later tests get the dummy driver again, which needs no hardware. The file stays, and its
    // other two variables matter only to the disk driver.
    ~DiskCapture() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Call this once the player or engine is gone, so that the sound has been written out.
    std::vector<std::uint8_t> Bytes() const { return ReadFileBytes(m_path); }

private:
    std::string m_path;
};

// The card plays silence whenever nothing is queued, and on a busy machine that can happen in
// the middle of a file, so silent samples are left out on both sides.
std::vector<std::int16_t> SoundingSamples(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> samples;
    // The bound leaves out an odd last byte. Zeros are dropped wherever they stand, so 5, 0, 0, 7
    // becomes 5, 7 and a gap in playing does not break the match.
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
        std::int16_t sample;
        std::memcpy(&sample, bytes.data() + i, 2);
        if (sample != 0)
            samples.push_back(sample);
    }
    return samples;
}

bool Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle)
{
    const auto sounding = SoundingSamples(haystack);
    const auto wanted = SoundingSamples(needle);
    // An empty sequence is found in anything, so a silent or undecoded reference has to count as
    // not contained.
    return !wanted.empty() &&
           std::search(sounding.begin(), sounding.end(), wanted.begin(), wanted.end()) != sounding.end();
}

std::vector<std::uint8_t> WavPcm(const char* name)
{
    auto module = InitWavDecoderModule();
    // EXPECT is used because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_EQ(module->Open(Fixture(name)), 1);
    return DecodeAll(*module);
}

TEST(MusicPreviewPlayer, PlaysTheFileExactly)
{
    const auto pcm = WavPcm("tone_44k_stereo.wav");
    DiskCapture capture;
    {
        // Events and targets outlive the player that sets them.
        Event stop;
        Event done;
        RecordingMessageTarget messages;
        CMusicPreviewPlayer player;
        player.AddFile(Fixture("tone_44k_stereo.wav"));
        MusicPreviewParams params;
        params.stopEvent = &stop;
        params.doneEvent = &done;
        params.notify = &messages;
        ASSERT_EQ(player.Play(params), 1);
        // Play returns while the sound is still running. The fixture lasts 3 s and the disk driver
        // is faster than real time, so 20 s leaves ample room for a slow machine.
        ASSERT_TRUE(done.Wait(20000));
        EXPECT_EQ(messages.MessagesOf(WM_PREVIEW_PLAYLIST_DONE).size(), 1u);
        EXPECT_FALSE(player.OutputFailed());
    }
    EXPECT_TRUE(Contains(capture.Bytes(), pcm));
}

TEST(MusicPreviewPlayer, ReopensTheCardForAnotherFormat)
{
    // A fresh MP3 module dithers exactly as the engine's own does.
    auto mp3 = InitMp3DecoderModule();
    ASSERT_EQ(mp3->Open(Fixture("mp3_mono.mp3")), 1);
    const auto pcm = DecodeAll(*mp3);
    DiskCapture capture;
    {
        Event stop;
        Event done;
        CMusicPreviewPlayer player;
        player.AddFile(Fixture("tone_8bit_stereo.wav"));
        // The MP3 goes last because only the sound after the latest opening of the card is left in
        // the capture.
        player.AddFile(Fixture("mp3_mono.mp3"));
        MusicPreviewParams params;
        params.stopEvent = &stop;
        params.doneEvent = &done;
        ASSERT_EQ(player.Play(params), 1);
        ASSERT_TRUE(done.Wait(20000));
    }
    // The disk driver starts its file afresh when the card opens for the second format.
    EXPECT_TRUE(Contains(capture.Bytes(), pcm));
}

TEST(MusicPreviewPlayer, PicksTheDecoderByExtensionInAnyCase)
{
    const std::string song = MakeScratchFolder("case") + "Song.WMA";
    // copy_file throws if the target exists, so the scratch folder must not hold a copy from an
    // earlier run.
    std::filesystem::copy_file(Fixture("tone.wma"), song);
    auto wma = InitWmaDecoderModule();
    ASSERT_EQ(wma->Open(song), 1);
    const auto pcm = DecodeAll(*wma);
    DiskCapture capture;
    {
        Event stop;
        Event done;
        CMusicPreviewPlayer player;
        player.AddFile(song);
        MusicPreviewParams params;
        params.stopEvent = &stop;
        params.doneEvent = &done;
        ASSERT_EQ(player.Play(params), 1);
        ASSERT_TRUE(done.Wait(20000));
    }
    EXPECT_TRUE(Contains(capture.Bytes(), pcm));
}

TEST(MusicPreviewPlayer, FallsBackWhenTheExtensionNamesTheWrongDecoder)
{
    // A WAV file named .mp3 and an MP3 file named .wav both still play.
    const std::string folder = MakeScratchFolder("wrong_extension");
    std::filesystem::copy_file(Fixture("tone_44k_stereo.wav"), folder + "wave.mp3");
    std::filesystem::copy_file(Fixture("mp3_mono.mp3"), folder + "song.wav");
    auto mp3 = InitMp3DecoderModule();
    ASSERT_EQ(mp3->Open(Fixture("mp3_mono.mp3")), 1);
    // The entries are in the order of files, since the loop pairs them by index.
    const std::vector<std::vector<std::uint8_t>> expected = {WavPcm("tone_44k_stereo.wav"), DecodeAll(*mp3)};
    const std::string files[2] = {folder + "wave.mp3", folder + "song.wav"};
    for (int i = 0; i < 2; ++i) {
        // A new capture for each file, so that the first one's sound cannot satisfy the second
        // check.
        DiskCapture capture;
        {
            Event stop;
            Event done;
            CMusicPreviewPlayer player;
            player.AddFile(files[i]);
            MusicPreviewParams params;
            params.stopEvent = &stop;
            params.doneEvent = &done;
            ASSERT_EQ(player.Play(params), 1);
            ASSERT_TRUE(done.Wait(20000));
        }
        EXPECT_TRUE(Contains(capture.Bytes(), expected[i])) << files[i];
    }
}

TEST(MusicPreviewPlayer, StopsOnRequest)
{
    Event stop;
    Event done;
    CMusicPreviewPlayer player;
    player.AddFile(Fixture("tone_22k_mono.wav"));
    player.AddFile(Fixture("garbage.mp3"));
    MusicPreviewParams params;
    params.stopEvent = &stop;
    params.doneEvent = &done;
    // With playOnce at 0 the list repeats, so the player would not end by itself.
    params.playOnce = 0;
    ASSERT_EQ(player.Play(params), 1);
    // The wait has to time out: the 10 s tone is still playing, which shows that the later done
    // event comes from the stop.
    EXPECT_FALSE(done.Wait(300));
    stop.Set();
    EXPECT_TRUE(done.Wait(2000));
}

TEST(MusicPreviewPlayer, KeepsTwentyNamesAndNeedsOne)
{
    CMusicPreviewPlayer player;
    Event stop;
    MusicPreviewParams params;
    params.stopEvent = &stop;
    // The empty name is not kept, so Play still finds an empty list although the stop event is
    // set.
    player.AddFile("");
    EXPECT_EQ(player.Play(params), 0);
    for (int i = 0; i < 21; ++i)
        player.AddFile("song" + std::to_string(i) + ".mp3");
    // One name more than fits was added. The files do not exist, as AddFile takes names without
    // opening them.
    EXPECT_EQ(player.GetList().size(), 20u);
    params.stopEvent = nullptr;
    // The list is full now, so only the missing stop event is left as a reason to refuse.
    EXPECT_EQ(player.Play(params), 0);
}

TEST(PlaybackEngine, AppliesTheVolume)
{
    EXPECT_EQ(PlaybackVolumeForPercent(100), 65535u);
    // Half volume is 32800 and not half of 65535, so the level check at the end uses 32800 /
    // 65535, about 0.5005.
    EXPECT_EQ(PlaybackVolumeForPercent(50), 32800u);
    EXPECT_EQ(PlaybackVolumeForPercent(0), 0u);

    const auto pcm = AsSamples(WavPcm("tone_44k_stereo.wav"));
    DiskCapture capture;
    Event end;
    Event playedOut;
    PlaybackEngine* engine = CreatePlaybackEngine(&end, &playedOut);
    PlaybackEngineSetVolume(engine, 50);
    PlaybackEngineOpen(engine, Fixture("tone_44k_stereo.wav"));
    PlaybackEnginePlay(engine);
    // Both events are awaited before the engine is destroyed, so that the capture is not cut
    // short.
    EXPECT_TRUE(end.Wait(20000));
    EXPECT_TRUE(playedOut.Wait(20000));
    DestroyPlaybackEngine(engine);

    const auto captured = AsSamples(capture.Bytes());
    // The card may write silence before the sound starts. The first sample that is not zero marks
    // the start, and halving its index turns samples into frames.
    const auto first = std::find_if(captured.begin(), captured.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, captured.end());
    const std::size_t start = static_cast<std::size_t>(first - captured.begin()) / 2;
    // Compares the second from 1 s to 2 s on both sides. A ratio of levels is used because scaling
    // changes the samples, so an exact search would not find them.
    EXPECT_NEAR(StereoRms(captured, start + 44100, 44100) / StereoRms(pcm, 44100, 44100), 32800.0 / 65535, 0.01);
}

TEST(PcmStreamPlayer, PlaysThePipeUpToItsLimit)
{
    const auto pcm = WavPcm("tone_44k_stereo.wav");
    struct Case {
        std::uint64_t limit;
        std::size_t played;
    };
    // A limit of 0 plays the whole stream, while 8192 must cut it after 2048 frames.
    for (const Case& c : {Case{0, pcm.size()}, Case{8192, 8192}}) {
        SCOPED_TRACE(c.limit);
        DiskCapture capture;
        {
            Event stop;
            Event done;
            CPcmStreamPlayer player;
            auto pipe = std::make_shared<BytePipe>(1 << 20);
            PcmPlayParams params;
            params.input = pipe;
            params.stopEvent = &stop;
            params.doneEvent = &done;
            params.byteLimit = c.limit;
            ASSERT_EQ(player.Play(params), 1);
            // The 3 s of sound take 529200 bytes and fit into the 1 MB pipe, so this write does
            // not depend on how fast the player reads.
            pipe->Write(pcm.data(), pcm.size());
            // Tells the player that the stream has ended; without a limit it would otherwise go on
            // waiting for data.
            pipe->CloseWrite();
            ASSERT_TRUE(done.Wait(20000));
        }
        const auto captured = capture.Bytes();
        EXPECT_TRUE(Contains(captured, std::vector<std::uint8_t>(pcm.begin(), pcm.begin() + c.played)));
        if (c.played < pcm.size()) {
            // The search needs the whole sequence, so a prefix 4096 bytes longer than the limit
            // must not be found.
            EXPECT_FALSE(Contains(captured, std::vector<std::uint8_t>(pcm.begin(), pcm.begin() + c.played + 4096)));
        }
    }
}

TEST(PcmStreamPlayer, PlaysOneStreamAfterAnother)
{
    const auto pcm = WavPcm("tone_44k_stereo.wav");
    // Rounds the half down to whole frames of four bytes, so that the second stream does not start
    // inside a frame. A length of 20 gives 10, then 8, which leaves 12 for the second part.
    const std::size_t half = pcm.size() / 2 / 4 * 4;
    const std::vector<std::uint8_t> first(pcm.begin(), pcm.begin() + static_cast<long>(half));
    const std::vector<std::uint8_t> second(pcm.begin() + static_cast<long>(half), pcm.end());
    DiskCapture capture;
    {
        Event stop;
        Event done;
        CPcmStreamPlayer player;
        for (const auto* part : {&first, &second}) {
            // Clears the signal from the first stream, so that the wait below is met only by the
            // second.
            done.Reset();
            auto pipe = std::make_shared<BytePipe>(1 << 20);
            PcmPlayParams params;
            params.input = pipe;
            params.stopEvent = &stop;
            params.doneEvent = &done;
            ASSERT_EQ(player.Play(params), 1);
            pipe->Write(part->data(), part->size());
            pipe->CloseWrite();
            ASSERT_TRUE(done.Wait(20000));
        }
    }
    const auto captured = capture.Bytes();
    // Finding the first half too shows that the card stayed open between the streams, since
    // opening it again would start the capture afresh.
    EXPECT_TRUE(Contains(captured, first));
    EXPECT_TRUE(Contains(captured, second));
}

TEST(PcmStreamPlayer, StopsWhileTheRingIsFull)
{
    // The dummy card plays in real time, so a long stream keeps every block of the ring queued.
    Event stop;
    Event done;
    CPcmStreamPlayer player;
    auto pipe = std::make_shared<BytePipe>(8 << 20);
    // 30 s at 176400 bytes a second are 5292000 bytes, which the 8 MB pipe takes in one write. The
    // write end stays open, so the end of the input cannot finish the player.
    std::vector<std::uint8_t> pcm(30 * 176400, 0);
    ASSERT_TRUE(pipe->Write(pcm.data(), pcm.size()));
    PcmPlayParams params;
    params.input = pipe;
    params.stopEvent = &stop;
    params.doneEvent = &done;
    ASSERT_EQ(player.Play(params), 1);
    EXPECT_FALSE(done.Wait(300));
    stop.Set();
    EXPECT_TRUE(done.Wait(1000));
    // The position must lie short of the full length, which shows that the stop cut the stream
    // off.
    EXPECT_LT(player.GetPlayPosition(), 30u * 176400);
}

TEST(Players, EndCleanlyWithoutASoundCard)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Event stop;
        Event done;
        RecordingMessageTarget messages;
        CPcmStreamPlayer player;
        auto pipe = std::make_shared<BytePipe>(1 << 16);
        PcmPlayParams params;
        params.input = pipe;
        params.stopEvent = &stop;
        params.doneEvent = &done;
        params.notify = &messages;
        // Play still succeeds, because the card is opened later. The failure shows in the done
        // event and in a single done message.
        ASSERT_EQ(player.Play(params), 1);
        EXPECT_TRUE(done.Wait(2000));
        EXPECT_EQ(messages.MessagesOf(WM_PCMPLAYER_DONE).size(), 1u);
        // The player let go of its input, so its writer is not left blocking.
        std::vector<std::uint8_t> block(1 << 17);
        // The block is twice the size of the pipe, so it could not be written without a reader.
        // The write has to return false at once.
        EXPECT_FALSE(pipe->Write(block.data(), block.size()));
    }
    {
        Event stop;
        Event done;
        CMusicPreviewPlayer player;
        player.AddFile(Fixture("tone_44k_stereo.wav"));
        MusicPreviewParams params;
        params.stopEvent = &stop;
        params.doneEvent = &done;
        // Even a list set to repeat must end when there is no card, instead of trying again
        // without end.
        params.playOnce = 0;
        ASSERT_EQ(player.Play(params), 1);
        EXPECT_TRUE(done.Wait(2000));
        EXPECT_TRUE(player.OutputFailed()) << "the owner could not tell the user why nothing played";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
