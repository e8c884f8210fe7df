// Photos on a share nobody mounted: listed like a folder, thumbnailed, and copied whole into the
// program's folder before they join a project.
#include "FakeShareBrowser.h"
#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/ExplorerThumbnailLoader.h"
#include "photos/explorer/NetworkPhotoCopy.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A noisy picture, so its file is many pieces long.
std::string MakeNoise(const std::string& path, int w, int h)
{
    // Runs the vips command-line tool, which must therefore be installed where the tests run. The
    // quotes allow spaces in the path but not a single quote, and the file format follows from the
    // extension.
    const std::string command =
        "vips gaussnoise '" + path + "' " + std::to_string(w) + " " + std::to_string(h) + " >/dev/null 2>&1";
    // ASSERT_EQ would not compile here, as it returns without a value and this function returns a
    // string.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

// Gives an empty string for a file that cannot be opened.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Relies on the tool's exit code, which is 0 when the header could be read.
bool VipsReads(const std::string& path)
{
    return std::system(("vipsheader '" + path + "' >/dev/null 2>&1").c_str()) == 0;
}

// The share: a.png, b.JPG, notes.txt, .hidden.jpg and Trip/c.jpg.
std::shared_ptr<FakeShare> MakeShare(const std::string& name)
{
    auto share = std::make_shared<FakeShare>(MakeScratchFolder(name));
    // The folder has to exist before the picture is written into it.
    fs::create_directories(share->root + "Trip");
    MakeNoise(share->root + "a.png", 64, 48);
    MakeNoise(share->root + "b.JPG", 200, 100);
    MakeNoise(share->root + "Trip/c.jpg", 320, 240);
    MakeNoise(share->root + ".hidden.jpg", 8, 8);
    std::ofstream(share->root + "notes.txt") << "not a photo";
    return share;
}

} // namespace

TEST(NetworkFolderListing, ListsASharedFolderLikeALocalOne)
{
    auto share = MakeShare("share_list");
    // The browser holds its share itself, so these calls work before any FakeNetworkScope exists.
    FakeShareBrowser browser(share);

    // At the share itself there is no parent entry: a server is no folder.
    const std::vector<ExplorerEntry> top = ListExplorerFolder("smb://NAS/photos", &browser);
    // The text file and the hidden picture are left out, which leaves the folder and two photos.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].name, "Trip");
    EXPECT_EQ(top[0].item.kind, ExplorerItemData::kFolder);
    EXPECT_EQ(top[0].item.path, "smb://NAS/photos/Trip");
    EXPECT_EQ(top[1].name, "a.png");
    EXPECT_EQ(top[1].item.kind, ExplorerItemData::kImageFile);
    EXPECT_EQ(top[1].item.path, "smb://NAS/photos/a.png");
    EXPECT_EQ(top[1].size, fs::file_size(share->root + "a.png"));
    EXPECT_GT(top[1].modified, 0);
    EXPECT_EQ(top[2].name, "b.JPG");

    // Below it the parent entry leads back up.
    const std::vector<ExplorerEntry> trip = ListExplorerFolder("smb://NAS/photos/Trip/", &browser);
    // One row is the parent entry, the other the photo. The address was given with a trailing '/',
    // which must not be doubled in the photo's path.
    ASSERT_EQ(trip.size(), 2u);
    EXPECT_TRUE(trip[0].isParent);
    EXPECT_EQ(trip[0].item.path, "smb://NAS/photos/");
    EXPECT_EQ(trip[1].item.path, "smb://NAS/photos/Trip/c.jpg");

    EXPECT_TRUE(ListExplorerFolder("smb://NAS/photos/missing", &browser).empty());
    // Without a browser of its own the listing asks for the program's kind.
    FakeNetworkScope network(share);
    // No browser is passed, so the listing has to get one from the factory that the scope has just
    // set.
    EXPECT_EQ(ListExplorerFolder("smb://NAS/photos/Trip").size(), 2u);
}

TEST(NetworkPaths, ParentsAndPlacesOfCopies)
{
    EXPECT_TRUE(IsNetworkPath("smb://NAS/photos"));
    // The prefix only counts at the very start of a path.
    EXPECT_FALSE(IsNetworkPath("/home/smb://x"));

    const std::map<std::string, std::string> parents = {
        {"smb://NAS/photos/a/b.jpg", "smb://NAS/photos/a/"},
        {"smb://NAS/photos/a/", "smb://NAS/photos/"},
        {"smb://NAS/photos", ""},
        {"smb://NAS", ""},
        {"/home/a/b", ""},
    };
    for (const auto& [url, parent] : parents)
        EXPECT_EQ(NetworkParentFolder(url), parent) << url;

    // Server and share names are lower-cased, so "NAS/Photos" and "nas/photos" lead to the same
    // copy. The path below the share keeps its case, as in "x.JPG". Addresses with "." or ".."
    // parts, or with an empty share name, get no place at all.
    const std::map<std::string, std::string> copies = {
        {"smb://NAS/Photos/2024/a b.jpg", "/c/nas/photos/2024/a b.jpg"},
        {"smb://nas/photos/x.JPG", "/c/nas/photos/x.JPG"},
        {"smb://NAS/photos", ""},                 // a share, not a file in it
        {"smb://NAS/photos/a/", ""},              // a folder
        {"smb://NAS/photos/../../etc/x.jpg", ""}, // would leave the folder
        {"smb://NAS/photos/./x.jpg", ""},
        {"smb://NAS//x.jpg", ""},
        {"/home/me/x.jpg", ""},
    };
    for (const auto& [url, copy] : copies)
        EXPECT_EQ(NetworkPhotoCopyPath(url, "/c/"), copy) << url;
    // Without a folder for the copies there is no place to return.
    EXPECT_EQ(NetworkPhotoCopyPath("smb://NAS/photos/x.jpg", ""), "");
}

TEST(NetworkPhotoImporter, CopiesEachPhotoToOnePlaceAndLeavesNothingOfAFailedCopy)
{
    auto share = MakeShare("share_import");
    // The importer is given only a folder, so its browser has to come from this scope. Declared
    // first, the scope also outlives the importer.
    FakeNetworkScope network(share);
    const std::string copies = MakeScratchFolder("share_copies");
    CNetworkPhotoImporter importer(copies);

    // A local file is added as it is.
    EXPECT_EQ(importer.Import(share->root + "a.png"), share->root + "a.png");
    EXPECT_TRUE(FilesIn(copies).empty());

    const std::string copy = importer.Import("smb://NAS/photos/Trip/c.jpg");
    ASSERT_EQ(copy, copies + "nas/photos/Trip/c.jpg");
    // The picture is larger than one read of the fake browser, so equal bytes also show that the
    // pieces were joined in order.
    EXPECT_EQ(Bytes(copy), Bytes(share->root + "Trip/c.jpg"));
    EXPECT_TRUE(VipsReads(copy));
    // Adding it again replaces the copy: still one file.
    EXPECT_EQ(importer.Import("smb://NAS/photos/Trip/c.jpg"), copy);
    // Comparing the whole folder content also catches a temporary file left beside the copy.
    EXPECT_EQ(FilesIn(copies + "nas/photos/Trip"), std::vector<std::string>{"c.jpg"});
    EXPECT_TRUE(importer.TakeFailures().empty());

    // The share goes away in the middle of a copy: the earlier copy stays whole, and nothing
    // half-written is left beside it.
    const std::string before = Bytes(copy);
    // The photo on the share is now a different one, so an attempt that touched the earlier copy
    // would show in its bytes. The fake browser delivers one piece of at most 1000 bytes and then
    // reports ECONNRESET, so a new copy may only replace the old one once it is complete.
    MakeNoise(share->root + "Trip/c.jpg", 300, 200);
    share->FailReading("smb://NAS/photos/Trip/c.jpg");
    EXPECT_EQ(importer.Import("smb://NAS/photos/Trip/c.jpg"), "");
    EXPECT_EQ(Bytes(copy), before);
    EXPECT_EQ(FilesIn(copies + "nas/photos/Trip"), std::vector<std::string>{"c.jpg"});
    // A photo never copied before leaves no file at all.
    share->FailReading("smb://NAS/photos/b.JPG");
    EXPECT_EQ(importer.Import("smb://NAS/photos/b.JPG"), "");
    // Only the folder from the earlier import is there, with neither b.JPG nor a part of it.
    EXPECT_EQ(FilesIn(copies + "nas/photos"), std::vector<std::string>{"Trip"});
    // This read fails before any data arrives, unlike the two above, and must be reported in the
    // same way.
    EXPECT_EQ(importer.Import("smb://NAS/photos/gone.jpg"), "");

    const std::vector<std::string> failures = importer.TakeFailures();
    ASSERT_EQ(failures.size(), 3u);
    // Failures keep the order of the imports. Each one is the address, a colon and the system's
    // text for the browser's last error.
    EXPECT_EQ(failures[0], "smb://NAS/photos/Trip/c.jpg: " + std::string(std::strerror(ECONNRESET)));
    // rfind with position 0 can only match at the start, so this checks the address and leaves the
    // reason open.
    EXPECT_EQ(failures[1].rfind("smb://NAS/photos/b.JPG: ", 0), 0u);
    EXPECT_EQ(failures[2], "smb://NAS/photos/gone.jpg: " + std::string(std::strerror(ENOENT)));
    EXPECT_TRUE(importer.TakeFailures().empty()) << "each failure is told once";

    // The result holds full addresses that Import accepts, without the subfolder. The photo b.JPG
    // is listed although reading it fails, because a listing does not open the files.
    EXPECT_EQ(importer.ListFolderPhotos("smb://NAS/photos"),
              (std::vector<std::string>{"smb://NAS/photos/a.png", "smb://NAS/photos/b.JPG"}));
    EXPECT_TRUE(importer.ListFolderPhotos("smb://NAS/photos/missing").empty());
}

TEST(ExplorerThumbnailLoader, ReadsThumbnailsOfPhotosOnTheNetwork)
{
    auto share = MakeShare("share_thumbs");
    // Set before the loader starts, so its first read of this photo already breaks off.
    share->FailReading("smb://NAS/photos/a.png");
    FakeNetworkScope network(share);
    auto target = std::make_shared<RecordingMessageTarget>();
    // The store's functions may be called from the loader's thread while the test runs, so both
    // take this lock before touching the map.
    std::mutex mutex;
    std::map<std::string, ExplorerThumbnail> images;
    // The first function tells the loader whether a picture is already stored for a path, the
    // second receives a finished one.
    CExplorerThumbnailLoader::Store store{[&](const std::string& path) {
                                              std::lock_guard lock(mutex);
                                              return images.count(path) != 0;
                                          },
                                          [&](const std::string& path, ExplorerThumbnail thumbnail) {
                                              std::lock_guard lock(mutex);
                                              images[path] = std::move(thumbnail);
                                          }};
    CExplorerThumbnailLoader loader;
    loader.Start({{1, "smb://NAS/photos/b.JPG"}, {2, "smb://NAS/photos/a.png"}, {3, "smb://NAS/photos/gone.jpg"}},
                 store, target);
    ASSERT_TRUE(target->WaitFor(WM_THUMBNAIL_LOADED, kEventWaitMs));
    // WaitFor only covers the first message, so the other two are polled for in steps of 10 ms.
    // Photos that cannot be read must send their message too, or the count never reaches three.
    for (int waited = 0; waited < kEventWaitMs && target->MessagesOf(WM_THUMBNAIL_LOADED).size() < 3; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Stopped before the results are counted, so that the loader is no longer at work on them.
    loader.Stop();
    const auto loaded = target->MessagesOf(WM_THUMBNAIL_LOADED);
    ASSERT_EQ(loaded.size(), 3u);
    // The first message carries the number given with the first photo, so the work starts in the
    // order of the list.
    EXPECT_EQ(loaded[0].wParam, 1u);
    std::lock_guard lock(mutex);
    // The photo is 200 x 100, and the width of 160 sets the scale at 0.8, which makes the height
    // 80.
    EXPECT_EQ(images["smb://NAS/photos/b.JPG"].width, 160);
    EXPECT_EQ(images["smb://NAS/photos/b.JPG"].height, 80);
    // A read that broke off, and a file that is gone, show no picture.
    EXPECT_TRUE(images["smb://NAS/photos/a.png"].IsEmpty());
    EXPECT_TRUE(images["smb://NAS/photos/gone.jpg"].IsEmpty());
}
