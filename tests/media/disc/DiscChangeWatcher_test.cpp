#include "media/disc/DiscChangeWatcher.h"

#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Messages.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
constexpr unsigned kChanged = WM_USER + 930;

// A drive of our own: the two-track image in a folder where the test can take it out.
std::string CopyDisc(const std::string& name)
{
    const std::string folder = MakeScratchFolder(name);
    fs::copy_file(DISC_FIXTURES "disc.bin", folder + "disc.bin", fs::copy_options::overwrite_existing);
    fs::copy_file(DISC_FIXTURES "disc.cue", folder + "disc.cue", fs::copy_options::overwrite_existing);
    return folder;
}

} // namespace

TEST(DiscChangeWatcher, SignaturesNameTheTracksOrNoDisc)
{
    const std::string folder = CopyDisc("disc_signature");
    std::string signature = "unchanged";
    ASSERT_TRUE(ReadDiscSignature(folder + "disc.cue", signature));
    EXPECT_EQ(signature, "0-75;75-225;");
    CdToc toc;
    ASSERT_EQ(ReadDriveToc(folder + "disc.cue", &toc), 1);
    EXPECT_EQ(DiscSignature(toc), signature);
    ASSERT_TRUE(ReadDiscSignature(folder + "gone.cue", signature));
    EXPECT_EQ(signature, "") << "no disc";
    EXPECT_EQ(DiscSignature(CdToc{}), "");
}

// Takes the disc out and puts another in: each change is told once, against what the owner
// last listed.
TEST(DiscChangeWatcher, TellsOnceOfEachDiscTakenOutOrPutIn)
{
    const std::string folder = CopyDisc("disc_watch");
    const std::string drive = folder + "disc.cue";
    RecordingMessageTarget target;
    CDiscChangeWatcher watcher(&target, kChanged, 20);
    watcher.Watch(drive, "0-75;75-225;");

    fs::rename(drive, folder + "away.cue");
    ASSERT_TRUE(target.WaitFor(kChanged, kEventWaitMs)) << "the disc was taken out";
    target.Clear();
    watcher.Watch(drive, ""); // the owner lists no disc

    std::ofstream(drive) << "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    ASSERT_TRUE(target.WaitFor(kChanged, kEventWaitMs)) << "another disc was put in";
    EXPECT_EQ(target.MessagesOf(kChanged).size(), 1u);
    std::string signature;
    ASSERT_TRUE(ReadDiscSignature(drive, signature));
    EXPECT_EQ(signature, "0-225;");

    // Paused (a rip reads the drive), a change waits until the watch goes on.
    target.Clear();
    watcher.Watch(drive, signature);
    watcher.Pause(true);
    fs::remove(drive);
    fs::rename(folder + "away.cue", drive);
    watcher.Pause(false);
    ASSERT_TRUE(target.WaitFor(kChanged, kEventWaitMs)) << "the change made while paused";
}
