/*
 * Burns disc trees into ISO image files and reads them back with isoinfo, so the checks see what a
 * disc would hold. The fixture fills the shared application data with a small project, whose
 * output folder and photos the tree builders turn into a DiscTree. BurnToImage then writes that
 * tree through a drive whose name points at a file, while a recording target collects the
 * messages. Other tests drive the failing and stopped paths through a JobLog, and the DiscRules
 * tests check speed choice, renaming and event translation without burning. Burn options live in
 * the shared data, so they are saved in SetUp and put back in TearDown.
 */
#include "media/disc/DiscBurn.h"

#include "app/core/AppData.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/FakeUIServices.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Returns what the command writes to its standard output; its exit status and error output are not
// looked at. A command that cannot be started gives an empty string, which callers see as a failed
// comparison.
std::string RunTool(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Appending by the count read, and not as C text, keeps zero bytes in extracted files.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// The Joliet listing without the ";1" version suffixes.
std::string JolietListing(const std::string& image)
{
    std::string listing = RunTool("isoinfo -J -f -i '" + image + "'");
    // Two of the three matched characters are erased, so the newline stays and each entry still
    // ends its line. Tests rely on that when they search for a name followed by a newline.
    for (std::size_t at; (at = listing.find(";1\n")) != std::string::npos;)
        listing.erase(at, 2);
    return listing;
}

// Burns a tree into an image file through a pseudo drive; returns the image path.
std::string BurnToImage(const std::string& folder, IsoImage* tree, RecordingMessageTarget* target, int* status)
{
    const std::string image = folder + "disc.iso";
    COpticalDriveManager manager;
    OpticalDeviceRecord record;
    // The stdio: prefix makes the burning library treat a file path as a drive, so no recorder is
    // needed.
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", image.c_str());
    manager.AddDeviceRecord(record);
    manager.SelectDevice(0);
    *status = BurnDiscFromTree(target, &manager, tree);
    // The path is returned whether or not the burn worked, so callers check the status before they
    // trust the image.
    return image;
}

class DiscBurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InitBurningEngine(), 1);
        folder = MakeScratchFolder("disc_burn");
        CAppData* data = GetAppData();
        // A new project comes first, so that the folders, names and photos set below belong to it
        // and nothing is carried over from the test before.
        data->NewProject();
        data->SetTempFolder(folder + "temp/");
        data->SetOutputFolder(folder + "out/");
        data->SetSwfName("movie.swf");
        data->SetHtmlName("movie.html");
        std::filesystem::create_directories(folder + "temp");
        std::filesystem::create_directories(folder + "out");
        // Each file gets its own short content, so a test that extracts one can tell it from the
        // others.
        WriteText(folder + "out/movie.swf", "FWS-movie-bytes");
        WriteText(folder + "out/movie.html", "<html></html>");
        std::filesystem::create_directories(folder + "out/ruffle");
        WriteText(folder + "out/ruffle/ruffle.js", "player");
        WriteText(folder + "out/ruffle/player.wasm", "wasm");
        // Whatever else lies in the output folder is not the album's.
        WriteText(folder + "out/notes.txt", "mine");
        // The order of adding matters: the photos are numbered on the disc in this order, a.jpg as
        // 0001 and b.jpg as 0002.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            WriteText(folder + name, std::string("photo ") + name);
            data->AddPhoto(data->CreatePhotoNode(folder + name));
        }
        // A copy of the whole struct, taken before a test changes any option. The application data
        // outlives the test, so without the restore in TearDown a setting such as test_burn would
        // reach the next one.
        saved = *data->GetBurnOptions();
    }
    void TearDown() override { *GetAppData()->GetBurnOptions() = saved; }

    FakeUIServices ui;
    std::string folder;
    BurnOptions saved;
};
} // namespace

TEST_F(DiscBurnTest, MovieDiscHoldsMovieIconAutorunAndNumberedPhotos)
{
    BurnOptions* options = GetAppData()->GetBurnOptions();
    options->include_photos = 1;
    options->test_burn = 0;
    // Longer than the 32 characters an ISO 9660 volume name can hold. The cut falls right after
    // "lake", before the comma, and the rest is expected in upper case with underscores for
    // spaces.
    options->volume_label = "Summer 2026 holidays at the lake, long label";
    DiscTree tree = BuildMovieDiscTree();
    ASSERT_TRUE(tree);
    RecordingMessageTarget target;
    int status = -1;
    const std::string image = BurnToImage(folder, tree.get(), &target, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(target.MessagesOf(WM_BURN_FINISHED).size(), 1u);
    // Finished must be the last message, after all progress, since a listener takes it as the end
    // of the burn.
    EXPECT_EQ(target.Messages().back().message, WM_BURN_FINISHED);
    const auto progress = target.MessagesOf(WM_BURN_WRITE_PROGRESS);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().wParam, 100u);

    const std::string joliet = JolietListing(image);
    // The newline added to each entry makes the match run to the end of the name, so a longer name
    // that merely starts alike does not count.
    for (const char* entry : {"/movie.swf", "/movie.html", "/ruffle/ruffle.js", "/ruffle/player.wasm", "/Quorbis.ico",
                              "/AUTORUN.INF", "/photos/0001_a.jpg", "/photos/0002_b.jpg", "/photos/0003_c.jpg"})
        EXPECT_NE(joliet.find(std::string(entry) + "\n"), std::string::npos) << entry << " in\n" << joliet;
    EXPECT_EQ(joliet.find("notes.txt"), std::string::npos) << joliet;
    // Extraction needs the name as stored, with the ;1 version suffix that JolietListing removes.
    EXPECT_EQ(RunTool("isoinfo -J -x '/ruffle/ruffle.js;1' -i '" + image + "'"), "player");

    const std::string autorun = RunTool("isoinfo -J -x '/AUTORUN.INF;1' -i '" + image + "'");
    // Autorun opens the page on the disc; no player program is named, as none is on the disc.
    EXPECT_EQ(autorun, "[autorun]\r\nshellexecute = \"movie.html\"\r\nicon = Quorbis.ico\r\n");
    // The content names the source photo, which shows that number 0002 was given to the right file
    // and not only to the right name.
    EXPECT_EQ(RunTool("isoinfo -J -x '/photos/0002_b.jpg;1' -i '" + image + "'"), "photo b.jpg");
    EXPECT_EQ(RunTool("isoinfo -J -x '/movie.swf;1' -i '" + image + "'"), "FWS-movie-bytes");

    const std::string header = RunTool("isoinfo -d -i '" + image + "'");
    EXPECT_NE(header.find("Volume id: SUMMER_2026_HOLIDAYS_AT_THE_LAKE\n"), std::string::npos) << header;
    EXPECT_NE(header.find("Application id: QUORBIS"), std::string::npos) << header;
    EXPECT_NE(header.find("Joliet"), std::string::npos) << header;
}

TEST_F(DiscBurnTest, PhotosStayOffTheDiscUnlessAsked)
{
    GetAppData()->GetBurnOptions()->include_photos = 0;
    DiscTree tree = BuildMovieDiscTree();
    ASSERT_TRUE(tree);
    RecordingMessageTarget target;
    int status = -1;
    const std::string image = BurnToImage(folder, tree.get(), &target, &status);
    ASSERT_EQ(status, 0);
    // The bare word is searched for, so an empty photos folder would fail the test as well as a
    // photo in it.
    const std::string joliet = JolietListing(image);
    EXPECT_EQ(joliet.find("photos"), std::string::npos) << joliet;
    EXPECT_NE(joliet.find("/AUTORUN.INF"), std::string::npos);
}

TEST_F(DiscBurnTest, TemplateDiscCopiesTheAlbumFolderWithSubfoldersAndRenamesClashes)
{
    GetAppData()->GetBurnOptions()->include_photos = 0;
    const std::string album = GetAppData()->GetAlbumOutputFolder() + "/";
    // Creates the album folder itself along with both levels below it, so the files can be written
    // straight after.
    std::filesystem::create_directories(album + "images/thumbs");
    WriteText(album + "index.html", "index");
    WriteText(album + "images/1.jpg", "one");
    // The same file name as in the folder above, with other content: the extraction below fails if
    // the two levels are flattened or mixed up.
    WriteText(album + "images/thumbs/1.jpg", "thumb one");
    WriteText(album + "Quorbis.ico", "album's own icon");
    // Names alike in their first eight characters need distinct ISO 9660 names.
    WriteText(album + "photograph_one.jpg", "first");
    WriteText(album + "photograph_two.jpg", "second");
    DiscTree tree = BuildAdvancedDiscTree();
    ASSERT_TRUE(tree);
    RecordingMessageTarget target;
    int status = -1;
    const std::string image = BurnToImage(folder, tree.get(), &target, &status);
    ASSERT_EQ(status, 0);
    const std::string joliet = JolietListing(image);
    for (const char* entry : {"/index.html", "/images/1.jpg", "/images/thumbs/1.jpg", "/Quorbis.ico", "/AUTORUN.INF"})
        EXPECT_NE(joliet.find(std::string(entry) + "\n"), std::string::npos) << entry << " in\n" << joliet;
    // The movie lies in the output folder but not in the album folder, so it must not turn up on a
    // template disc.
    EXPECT_EQ(joliet.find("movie.swf"), std::string::npos);
    // The album's icon clashes with the program's and gets a dated name.
    EXPECT_NE(joliet.find("/Quorbis_"), std::string::npos) << joliet;
    EXPECT_EQ(RunTool("isoinfo -J -x '/images/thumbs/1.jpg;1' -i '" + image + "'"), "thumb one");
    // The album folder has no page of the project's name: autorun names nothing but the icon.
    EXPECT_EQ(RunTool("isoinfo -J -x '/AUTORUN.INF;1' -i '" + image + "'"), "[autorun]\r\nicon = Quorbis.ico\r\n");
    // Every file and folder also has its own plain ISO 9660 name.
    std::istringstream plain(RunTool("isoinfo -f -i '" + image + "'"));
    // A set drops repeated lines, so two files that shared one plain name would make it smaller
    // than the Joliet listing.
    std::set<std::string> isoNames;
    for (std::string line; std::getline(plain, line);)
        isoNames.insert(line);
    // Both listings must have the same number of entries. Had photograph_one.jpg and
    // photograph_two.jpg both been cut to the same eight characters, the set would be one short.
    EXPECT_EQ(isoNames.size(), static_cast<std::size_t>(std::count(joliet.begin(), joliet.end(), '\n')));
}

// Fails in three ways: no drive selected, an image path in a folder that does not exist, and no
// tree. Whoever waits for the finished message would wait for ever if one of these paths returned
// without posting it.
TEST_F(DiscBurnTest, FailedBurnStillPostsFinishedAndReportsFailure)
{
    DiscTree tree = BuildMovieDiscTree();
    ASSERT_TRUE(tree);
    RecordingMessageTarget target;
    COpticalDriveManager noDrive;
    EXPECT_NE(BurnDiscFromTree(&target, &noDrive, tree.get()), 0);
    COpticalDriveManager badDrive;
    OpticalDeviceRecord record;
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", (folder + "no/such/dir/x.iso").c_str());
    badDrive.AddDeviceRecord(record);
    badDrive.SelectDevice(0);
    EXPECT_NE(BurnDiscFromTree(&target, &badDrive, tree.get()), 0);
    EXPECT_NE(BurnDiscFromTree(&target, &badDrive, nullptr), 0);
    // One target serves all three burns, so three messages mean one for each.
    EXPECT_EQ(target.MessagesOf(WM_BURN_FINISHED).size(), 3u);
    EXPECT_TRUE(target.MessagesOf(WM_BURN_WRITE_PROGRESS).empty());
}

TEST_F(DiscBurnTest, UnwritableAutorunIsReportedAndLeftOff)
{
    // A folder where the file should be makes it unwritable, even for root.
    std::filesystem::create_directories(folder + "temp/AUTORUN.INF");
    std::string path;
    JobLog log;
    EXPECT_EQ(WriteAutorunInf(&path, "", &log), 0);
    // Only the start of the text is compared, up to the path and its colon; the reason that
    // follows is left open.
    EXPECT_EQ(log.GetWarningText().rfind("Error while creating autorun.inf: " + folder + "temp/AUTORUN.INF: ", 0), 0u)
        << log.GetWarningText();
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kDone); // the disc is made without it
    EXPECT_TRUE(ui.Calls().empty());
}

// The burn worker as the publish window runs it: on a thread of its own, telling the log and
// the window's messages, never the user.
TEST_F(DiscBurnTest, FailingBurnStepsEndFailedWithTheirTextAndNoWindowOnTheWorker)
{
    // Blocks autorun.inf as well, so each case meets a harmless problem before the fatal one. The
    // log must keep them apart: the first as a warning, the second as the error text.
    std::filesystem::create_directories(folder + "temp/AUTORUN.INF");
    COpticalDriveManager noDrive;
    COpticalDriveManager badDrive;
    OpticalDeviceRecord record;
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", (folder + "no/such/dir/x.iso").c_str());
    badDrive.AddDeviceRecord(record);
    badDrive.SelectDevice(0);
    struct Case {
        const char* name;
        COpticalDriveManager* drive;
        std::string error;
    } cases[] = {
        {"no recorder", &noDrive, "The disc could not be burned: no tree or no recorder."},
        {"recorder that cannot be opened", &badDrive, "The disc could not be burned: cannot open recorder."},
    };
    for (const Case& c : cases) {
        RecordingMessageTarget target;
        Event stop;
        JobLog log(&stop);
        // Starts at 0, the value for success, so the check below passes only if the worker stored
        // a failure.
        int status = 0;
        std::thread worker([&] { status = RunDiscBurn(&target, c.drive, &log); });
        // The worker writes status and log through references, so both may be read only after the
        // join.
        worker.join();
        EXPECT_NE(status, 0) << c.name;
        EXPECT_EQ(log.GetOutcome(), JobOutcome::kFailed) << c.name;
        EXPECT_EQ(log.GetErrorText(), c.error) << c.name;
        EXPECT_NE(log.GetWarningText().find("autorun.inf"), std::string::npos) << c.name;
        EXPECT_EQ(target.MessagesOf(WM_BURN_FINISHED).size(), 1u) << c.name;
    }
    // The fake records calls made to the user interface; an empty list shows that the worker
    // opened no window.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(DiscBurnTest, AStopAskedForIsNeverAFailure)
{
    DiscTree tree = BuildMovieDiscTree();
    ASSERT_TRUE(tree);
    Event stop;
    // Set before the burn begins, so the stop is already pending at the first moment the burn can
    // look for it.
    stop.Set();
    JobLog log(&stop);
    RecordingMessageTarget target;
    COpticalDriveManager manager;
    OpticalDeviceRecord record;
    std::snprintf(record.drive_name, sizeof(record.drive_name), "stdio:%s", (folder + "stopped.iso").c_str());
    manager.AddDeviceRecord(record);
    manager.SelectDevice(0);
    // The result is not checked, because the burn may either break off or run to its end. The log
    // is what must be right: no errors, and an outcome of stopped.
    BurnDiscFromTree(&target, &manager, tree.get(), *GetAppData()->GetBurnOptions(), &log);
    // The write may have ended before the stop was seen; either way nothing failed.
    EXPECT_FALSE(log.HasErrors()) << log.GetErrorText();
    EXPECT_EQ(log.GetOutcome(), JobOutcome::kStopped);
    EXPECT_EQ(target.MessagesOf(WM_BURN_FINISHED).size(), 1u);
}

TEST(DiscRules, WriteSpeedByDiscTypeIndexAndDriveMaximum)
{
    struct Case {
        int type, index, max, expected;
    };
    // An unknown disc type and a drive maximum of 0 both give 1385, the latter even for a CD-R.
    // The result is not always held to the maximum: the second row gives 65535 for a drive maximum
    // of 1400.
    const Case cases[] = {
        {kDiscCdR, 2, 1400, 706},
        {kDiscCdR, 4, 1400, 65535},
        {kDiscCdRw, 0, 1400, 176},
        {kDiscDvdPlusR, 3, 5540, 5540},
        {kDiscDvdPlusRw, 0, 11080, 3324},
        {kDiscDvdR, 7, 11080, 5540},
        {kDiscDvdRwSequential, 1, 100000, 2770},
        {kDiscUnknown, 2, 1400, 1385},
        {kDiscCdR, 1, 0, 1385},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWriteSpeed(c.type, c.index, c.max), c.expected) << c.type << "/" << c.index;
}

TEST(DiscRules, ClashRenames)
{
    // The time text goes between name and extension, with each space, colon and the final newline
    // turned into an underscore. The two spaces before the day therefore give two underscores, and
    // the newline gives the one before .jpg.
    EXPECT_EQ(RenameJolietClash("photo.jpg", "Wed Jan  2 10:03:55 2008\n"), "photo_Wed_Jan__2_10_03_55_2008_.jpg");
    // Without an extension the time goes at the end, and here the final newline leaves no
    // underscore.
    EXPECT_EQ(RenameJolietClash("README", "Wed Jan  2 10:03:55 2008\n"), "README_Wed_Jan__2_10_03_55_2008");
}

TEST(DiscRules, BurnEventsBecomeMessagesAndProgressOnlyWhenItChanges)
{
    RecordingMessageTarget target;
    // The last percentage posted is remembered between calls and not in the target, so it is
    // cleared first; a value left from an earlier burn could swallow the first message here.
    ResetBurnProgress();
    const std::pair<int, unsigned> events[] = {
        {kBurnEventWaitCacheBegin, WM_BURN_WAIT_CACHE_BEGIN},
        {kBurnEventWaitCacheEnd, WM_BURN_WAIT_CACHE_END},
        {kBurnEventSyncCacheBegin, WM_BURN_SYNC_CACHE_BEGIN},
        {kBurnEventSyncCacheEnd, WM_BURN_SYNC_CACHE_END},
        {kBurnEventFormatPlusRwBegin, WM_BURN_FORMAT_PLUSRW_BEGIN},
        {kBurnEventFormatPlusRwEnd, WM_BURN_FORMAT_PLUSRW_END},
        {kBurnEventFormatMinusRwBegin, WM_BURN_FORMAT_MINUSRW_BEGIN},
        {kBurnEventFormatMinusRwEnd, WM_BURN_FORMAT_MINUSRW_END},
        {kBurnEventPadding, WM_BURN_PADDING},
    };
    for (const auto& [event, message] : events) {
        // Cleared for each event, so the count of one below belongs to this event alone.
        target.Clear();
        BurnProgressCallback(&target, event, 0, 0);
        ASSERT_EQ(target.Messages().size(), 1u);
        EXPECT_EQ(target.Messages()[0].message, message);
        EXPECT_EQ(target.Messages()[0].wParam, 0u);
    }
    target.Clear();
    // An event number without a message of its own posts nothing.
    BurnProgressCallback(&target, 5, 0, 0);
    // A total of 0 gives no percentage, so nothing is posted and no division by zero may happen.
    BurnProgressCallback(&target, kBurnEventProgress, 10, 0);
    // 1 of 3 is 33 percent, rounded down. The next call, 100 of 300, is 33 again and so posts
    // nothing.
    BurnProgressCallback(&target, kBurnEventProgress, 1, 3);
    BurnProgressCallback(&target, kBurnEventProgress, 100, 300);
    // Both numbers are too large for 32 bits, so this also shows that the percentage is worked out
    // in a wider type: half of the total gives 50.
    BurnProgressCallback(&target, kBurnEventProgress, 5000000000ull, 10000000000ull);
    const auto messages = target.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].wParam, 33u);
    EXPECT_EQ(messages[1].wParam, 50u);
    EXPECT_EQ(messages[1].message, WM_BURN_WRITE_PROGRESS);
}

TEST_F(DiscBurnTest, TestBurnSimulatesWithoutWriting)
{
    // The only difference from a normal burn is this option: the run must still succeed and post
    // its finished message.
    GetAppData()->GetBurnOptions()->test_burn = 1;
    DiscTree tree = BuildMovieDiscTree();
    ASSERT_TRUE(tree);
    RecordingMessageTarget target;
    int status = -1;
    const std::string image = BurnToImage(folder, tree.get(), &target, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(target.MessagesOf(WM_BURN_FINISHED).size(), 1u);
    std::error_code error;
    // A simulated burn may leave no image or an empty one. The size is asked for only when the
    // file exists.
    EXPECT_TRUE(!std::filesystem::exists(image) || std::filesystem::file_size(image, error) == 0);
}
