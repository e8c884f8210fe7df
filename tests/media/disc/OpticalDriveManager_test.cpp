/*
 * Tests the drive list and the audio reading of COpticalDriveManager without hardware, by adding a
 * cue sheet as if it were a drive. A device is added and selected first; its table of contents
 * then gives the sector ranges that steer the reads on an opened handle. The caller closes that
 * handle. The expected numbers rest on a fixture with two audio tracks of 75 and 150 sectors.
 */
#include "media/disc/OpticalDriveManager.h"

#include <gtest/gtest.h>

#include <cdio/cdio.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {
// Returns the file byte for byte; the stream buffer iterators do not skip white space. A file that
// cannot be opened gives an empty vector, so callers should check the size.
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(OpticalDriveManager, ListingWithoutDrivesGivesAnEmptyListAndNoSelection)
{
    COpticalDriveManager manager;
    // This machine has no optical drive; either way listing must not fail.
    const int count = manager.EnumerateDevices();
    EXPECT_EQ(count, manager.GetDeviceCount());
    EXPECT_EQ(manager.GetSelectedDevice(), nullptr);
    // count is one past the last valid index, so this must select nothing whether or not the
    // machine has drives.
    manager.SelectDevice(count);
    EXPECT_EQ(manager.GetSelectedDevice(), nullptr);
    EXPECT_EQ(manager.GetDevice(-1), nullptr);
    CdToc toc;
    EXPECT_EQ(manager.ReadToc(&toc), 0);
    // With nothing selected the call fails, so the test opens no tray on a machine that does have
    // a drive.
    EXPECT_EQ(manager.EjectDisc(), 0);
}

TEST(OpticalDriveManager, MissingDriveIsNotListed)
{
    COpticalDriveManager manager;
    // A path that cannot be opened returns 0 and adds no entry.
    EXPECT_EQ(manager.AddDevice(DISC_FIXTURES "no-such.cue"), 0);
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

TEST(OpticalDriveManager, ReadsTheTableOfContentsOfAnImage)
{
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
    manager.SelectDevice(0);
    ASSERT_NE(manager.GetSelectedDevice(), nullptr);
    EXPECT_STREQ(manager.GetSelectedDevice()->drive_name, DISC_FIXTURES "disc.cue");
    CdToc toc;
    ASSERT_EQ(manager.ReadToc(&toc), 1);
    ASSERT_EQ(toc.tracks.size(), 2u);
    // CD audio runs at 75 sectors a second, so this track lasts one second and the next one two.
    // end_sector is exclusive: the next track starts on that very sector.
    EXPECT_EQ(toc.tracks[0].end_sector - toc.tracks[0].first_sector, 75u);
    EXPECT_EQ(toc.tracks[1].first_sector, toc.tracks[0].end_sector);
    EXPECT_EQ(toc.tracks[1].end_sector - toc.tracks[1].first_sector, 150u);
    // For this disc the id is the sum of the tracks' first sectors; starts at 0 and 75 would give
    // 75.
    EXPECT_EQ(ComputeDiscId(toc), toc.tracks[0].first_sector + toc.tracks[1].first_sector);
}

TEST(OpticalDriveManager, AudioSectorsEqualTheSourceSamples)
{
    COpticalDriveManager manager;
    ASSERT_EQ(manager.AddDevice(DISC_FIXTURES "disc.cue"), 1);
    manager.SelectDevice(0);
    CdToc toc;
    ASSERT_EQ(manager.ReadToc(&toc), 1);
    const std::vector<unsigned char> source = ReadAll(DISC_FIXTURES "track2.raw");
    // 150 sectors of 2352 bytes make 352800 bytes. This also catches a fixture that could not be
    // read.
    ASSERT_EQ(source.size(), 150 * kCdAudioSectorBytes);

    CdIo_t* device = nullptr;
    ASSERT_EQ(manager.OpenSelectedDevice(&device), 1);
    // Opening alone chooses no read command; the first reads do that, as the check after the loop
    // shows.
    EXPECT_EQ(manager.GetAudioReadCommand(), COpticalDriveManager::kReadNone);
    std::vector<unsigned char> read;
    std::vector<unsigned char> buffer(10 * kCdAudioSectorBytes);
    // 150 sectors in steps of 10 make 15 full reads. A track length that is no multiple of 10
    // would need a shorter last request, or the read would run past the end of the track.
    for (std::uint32_t s = toc.tracks[1].first_sector; s < toc.tracks[1].end_sector; s += 10) {
        AudioReadRequest request{s, 10, buffer.size(), buffer.data()};
        ASSERT_EQ(manager.ReadAudioSectors(device, request), 1) << "sector " << s;
        read.insert(read.end(), buffer.begin(), buffer.end());
    }
    EXPECT_NE(manager.GetAudioReadCommand(), COpticalDriveManager::kReadNone);
    EXPECT_TRUE(read == source);

    // A buffer too small for the request is refused, not overrun.
    AudioReadRequest tooSmall{0, 10, kCdAudioSectorBytes, buffer.data()};
    EXPECT_EQ(manager.ReadAudioSectors(device, tooSmall), 0);
    COpticalDriveManager::CloseDevice(device);

    // The next opening chooses its read command afresh.
    ASSERT_EQ(manager.OpenSelectedDevice(&device), 1);
    EXPECT_EQ(manager.GetAudioReadCommand(), COpticalDriveManager::kReadNone);
    COpticalDriveManager::CloseDevice(device);
}

TEST(OpticalDriveManager, DriveLetterModeIsTakenModuloTwo)
{
    COpticalDriveManager manager;
    // 3 is stored as 1, and 2 below as 0.
    manager.SetDriveLetterMode(3);
    EXPECT_EQ(manager.GetDriveLetterMode(), 1);
    manager.SetDriveLetterMode(2);
    EXPECT_EQ(manager.GetDriveLetterMode(), 0);
}
