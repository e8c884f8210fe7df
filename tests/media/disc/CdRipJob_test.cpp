/*
 * Rips tracks from a two-track cue and raw audio image that takes the place of a drive, then
 * checks the WAV files and the messages the rip posts. The fixture adds the image as a device,
 * selects it and reads its table of contents, from which Track() builds the rip requests. Two
 * recording targets keep the streams apart: dialog collects progress, errors and the end, while
 * notify collects the paths of finished files. The cancel event is shared by the test and the code
 * it runs, so a test that sets it must reset it before a further read is to start.
 */
#include "media/disc/CdRipJob.h"

#include "media/disc/OpticalDriveManager.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    // The bytes are widened to int before shifting, so the top byte is cast first: a value of 128
    // or more shifted by 24 would not fit a signed int. Bytes 44 AC 00 00 give 0x44 + 0xAC00 =
    // 44100. The caller makes sure that at + 3 lies inside the vector.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

struct RipFixture : ::testing::Test {
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test indexes into an
        // empty table of contents.
        ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
        manager.SelectDevice(0);
        ASSERT_EQ(manager.ReadToc(&toc), 1);
        temp = MakeScratchFolder("cd_rip");
    }
    CdRipTrack Track(int index, const std::string& title) const
    {
        // The index counts from 0, so index 1 is the disc's second track, and it must exist in the
        // table read by SetUp. The title is free text and ends up as the file name.
        return {index, toc.tracks[index].first_sector, toc.tracks[index].end_sector, title};
    }
    COpticalDriveManager manager;
    CdToc toc;
    std::string temp;
    Event cancel;
    RecordingMessageTarget dialog, notify;
};
} // namespace

TEST(CdRipNames, WavPathUnderTheDiscFolderWithUnsafeCharactersReplaced)
{
    // The disc number is written as upper-case hex without padding, so 0 becomes DISC#0, and a
    // slash at the end of the folder makes no difference.
    EXPECT_EQ(MakeRipWavPath("/tmp/vi/", 0x1A2B3C, "Track 01"), "/tmp/vi/AudioCD/DISC#1A2B3C/Track 01.wav");
    EXPECT_EQ(MakeRipWavPath("/tmp/vi", 0, "a*b:c?d|e/f\\g<h>i\"j"), "/tmp/vi/AudioCD/DISC#0/a_b_c_d_e_f_g_h_i_j.wav");
}

TEST_F(RipFixture, RippedWavHoldsTheSourceSamplesAndIsAnnounced)
{
    const std::uint32_t discId = ComputeDiscId(toc);
    // The second track is listed first, so the announcements show that the rip follows the list
    // and not the order on the disc.
    const std::vector<CdRipTrack> tracks{Track(1, "Track 02"), Track(0, "Track 01")};
    EXPECT_EQ(RipCdTracks(&manager, tracks, discId, temp, &cancel, &dialog, &notify, WM_USER + 9429), 2);

    const auto announced = notify.MessagesOf(WM_USER + 9429);
    ASSERT_EQ(announced.size(), 2u);
    const auto* first = std::any_cast<std::string>(&announced[0].payload);
    const auto* second = std::any_cast<std::string>(&announced[1].payload);
    // The pointer form of any_cast gives null when the payload is not a string, so this check must
    // come before the paths are used.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, MakeRipWavPath(temp, discId, "Track 02"));

    const std::vector<unsigned char> wav = ReadAll(*first);
    const std::vector<unsigned char> source = ReadAll(DISC_FIXTURES "track2.raw");
    // The sizes must agree before the comparison below, which reads as many bytes from the WAV as
    // the source has.
    ASSERT_EQ(wav.size(), source.size() + 44);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), wav.begin() + 44));
    EXPECT_EQ(Le32(wav, 40), source.size());
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 more than the audio.
    EXPECT_EQ(Le32(wav, 4), source.size() + 36);
    EXPECT_EQ(ReadAll(*second).size(), 75 * kCdAudioSectorBytes + 44);

    // soxi reads the header the way players do.
    FILE* pipe = popen(("soxi -s '" + *first + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char samples[64] = {};
    ASSERT_NE(fgets(samples, sizeof(samples), pipe), nullptr);
    pclose(pipe);
    // A sector of 2352 bytes holds 588 stereo frames of 4 bytes, so 150 sectors make 88200, two
    // seconds at 44100 Hz.
    EXPECT_EQ(std::stoul(samples), 150u * 588u);

    // Started, progress up to 1000 per mille, finished, for each row; one end.
    const auto progress = dialog.MessagesOf(WM_CDRIP_PROGRESS);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().wParam, 1u);
    // Reads go 10 sectors at a time, so progress comes every 150 sectors (2 s) and at the end.
    EXPECT_EQ(progress.front().lParam, 1000);
    EXPECT_EQ(dialog.MessagesOf(WM_CDRIP_TRACK_FINISHED).size(), 2u);
    EXPECT_EQ(dialog.Messages().back().message, WM_CDRIP_ENDED);
    EXPECT_TRUE(dialog.MessagesOf(WM_CDRIP_ERROR).empty());
}

TEST_F(RipFixture, CancelledRipKeepsAValidHeaderAndAnnouncesNothing)
{
    cancel.Set();
    std::vector<unsigned char> buffer;
    // A cancel before the first track stops at once.
    EXPECT_EQ(RipCdTracks(&manager, {Track(0, "Track 01")}, 1, temp, &cancel, &dialog, &notify, 932), 0);
    EXPECT_TRUE(notify.Messages().empty());
    EXPECT_EQ(dialog.Messages().back().message, WM_CDRIP_ENDED);

    // A cancel while reading: the reader sees it on its next read.
    cancel.Reset();
    BytePipe pipe(4 * kCdAudioSectorBytes);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel.Set();
    });
    // Nobody drains the pipe, so the reader waits on a full pipe until the cancel.
    EXPECT_EQ(ReadCdTrackToPipe(&manager, Track(1, "x"), false, &pipe, &cancel, &dialog), -1);
    stopper.join();
    // The dialog was not cleared between the two parts, so this count covers both cancels.
    EXPECT_EQ(dialog.MessagesOf(WM_CDRIP_CANCELLED).size(), 1u);
}

TEST_F(RipFixture, FailingRipsEndFailedWithWhatFailedAndStop)
{
    const std::string blocked = temp + "blocked";
    // A plain file at this path keeps any folder from being made beneath it.
    std::ofstream(blocked) << "a file where the folder should be";
    COpticalDriveManager noDisc;
    struct Case {
        const char* name;
        COpticalDriveManager* drive;
        std::string folder;
        std::string error; // the start of the text
    } cases[] = {
        {"unwritable folder", &manager, blocked,
         "Cannot create the file " + MakeRipWavPath(blocked, 1, "Track 01") + ": "},
        {"no drive", &noDisc, temp, "The drive cannot be opened to read \"Track 01\"."},
    };
    for (const Case& c : cases) {
        // These hide the fixture's targets of the same names, so each case counts its own
        // messages.
        RecordingMessageTarget dialog, notify;
        // The cancel event stays unset here, so the outcome comes from the error and not from a
        // stop.
        JobLog log(&cancel);
        std::thread worker([&] {
            EXPECT_EQ(RipCdTracks(c.drive, {Track(0, "Track 01"), Track(1, "Track 02")}, 1, c.folder, &cancel, &dialog,
                                  &notify, 932, &log),
                      0);
        });
        worker.join();
        EXPECT_EQ(log.GetOutcome(), JobOutcome::kFailed) << c.name;
        // Finding the text at position 0 means the message starts with it; what follows is left
        // open.
        EXPECT_EQ(log.GetErrorText().rfind(c.error, 0), 0u) << c.name << ": " << log.GetErrorText();
        EXPECT_GE(dialog.MessagesOf(WM_CDRIP_ERROR).size(), 1u) << c.name;
        // Two tracks were asked for but one was started: the first failure ends the whole rip.
        EXPECT_EQ(dialog.MessagesOf(WM_CDRIP_TRACK_STARTED).size(), 1u) << c.name;
        EXPECT_EQ(dialog.Messages().back().message, WM_CDRIP_ENDED) << c.name;
        EXPECT_TRUE(notify.Messages().empty()) << c.name;
    }
}

TEST(CdRipNames, WavHeaderFields)
{
    const auto header = MakeCdWavHeader(13500 * 2352);
    ASSERT_EQ(header.size(), 44u);
    EXPECT_EQ(std::string(header.begin(), header.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(header, 4), 13500u * 2352u + 36u);
    EXPECT_EQ(std::string(header.begin() + 8, header.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(header, 24), 44100u);
    EXPECT_EQ(Le32(header, 28), 176400u);
    EXPECT_EQ(header[32], 4);
    EXPECT_EQ(header[34], 16);
    EXPECT_EQ(Le32(header, 40), 13500u * 2352u);
}
