/*
 * Tests the decoding of pictures into small thumbnails and the background loader that does it for
 * a list of items. For each item the loader asks the store whether the path is already held,
 * decodes and stores it if not, and posts a message carrying the item's index. The store's
 * callbacks run on the loader's worker while the test waits or steers it with Prioritise and Stop.
 * The stores and what they refer to are therefore declared before the loader, so that they outlive
 * it.
 */
#include "photos/explorer/ExplorerThumbnailLoader.h"
#include "platform/core/RecordingMessageTarget.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

// vips chooses the format from the extension, and three bands make an RGB picture. A failed
// command fails the test, but the path is still returned.
std::string MakeImage(const std::string& folder, const std::string& name, int w, int h)
{
    const std::string path = folder + name;
    const std::string command =
        "vips black '" + path + "' " + std::to_string(w) + " " + std::to_string(h) + " --bands 3 >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

// Keeps thumbnails by path and counts the decodes. The mutex guards the map against the loader's
// worker; the tests read images directly only after WaitIdle.
struct MapStore {
    std::mutex mutex;
    std::map<std::string, ExplorerThumbnail> images;
    std::atomic<int> decodes{0};

    CExplorerThumbnailLoader::Store Make()
    {
        // Both functions capture this, so the MapStore has to outlive a loader started with them.
        return {[this](const std::string& path) {
                    std::lock_guard lock(mutex);
                    return images.count(path) != 0;
                },
                [this](const std::string& path, ExplorerThumbnail thumb) {
                    std::lock_guard lock(mutex);
                    ++decodes;
                    images[path] = std::move(thumb);
                }};
    }
};

// Returns as soon as the loader is idle; the limit only catches a hung loader (a checked build on
// a busy machine decodes a picture in tens of seconds).
void WaitIdle(const CExplorerThumbnailLoader& loader)
{
    for (int i = 0; i < 24000 && !loader.IsIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

TEST(ExplorerThumbnail, DecodesShrunkNeverEnlarged)
{
    const std::string folder = MakeScratchFolder("thumbs");
    const ExplorerThumbnail big = DecodeExplorerThumbnail(MakeImage(folder, "big.jpg", 800, 400));
    // 800 x 400 is shrunk by 5 so that the longer side is 160, while 40 x 30 already fits and is
    // kept. The rgb buffer has three bytes per pixel and no row padding: 160 * 80 * 3 = 38400.
    EXPECT_EQ(big.width, 160);
    EXPECT_EQ(big.height, 80);
    EXPECT_EQ(big.rgb.size(), 160u * 80u * 3u);
    const ExplorerThumbnail small = DecodeExplorerThumbnail(MakeImage(folder, "small.png", 40, 30));
    EXPECT_EQ(small.width, 40);
    EXPECT_EQ(small.height, 30);
    std::ofstream(folder + "bad.jpg") << "not a picture";
    EXPECT_TRUE(DecodeExplorerThumbnail(folder + "bad.jpg").IsEmpty());
    EXPECT_TRUE(DecodeExplorerThumbnail(folder + "missing.jpg").IsEmpty());
}

TEST(ExplorerThumbnail, PhotoOfATurnedCameraShowsUpright)
{
    const std::string folder = MakeScratchFolder("thumbs_turned");
    const std::string path = MakeImage(folder, "turned.jpg", 80, 40);
    // -n makes exiftool take 6 as the raw value, which asks for a quarter turn. The stored 80 x 40
    // therefore comes out as 40 x 80.
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -n -Orientation=6 '" + path + "'").c_str()), 0);
    const ExplorerThumbnail thumb = DecodeExplorerThumbnail(path);
    EXPECT_EQ(thumb.width, 40);
    EXPECT_EQ(thumb.height, 80);
}

TEST(ExplorerThumbnailLoader, LoadsEachItemOnceAndPostsItsIndex)
{
    const std::string folder = MakeScratchFolder("loader");
    const std::string a = MakeImage(folder, "a.jpg", 320, 240);
    const std::string b = MakeImage(folder, "b.tif", 100, 300);
    std::ofstream(folder + "bad.png") << "junk";

    auto target = std::make_shared<RecordingMessageTarget>();
    MapStore store;
    CExplorerThumbnailLoader loader;
    loader.Start({{1, a}, {2, b}, {4, folder + "bad.png"}}, store.Make(), target);
    WaitIdle(loader);
    EXPECT_TRUE(loader.IsIdle());
    ASSERT_EQ(store.images.size(), 3u);
    // The longer side becomes 160 in both cases: 320 x 240 is limited by its width, 100 x 300 by
    // its height.
    EXPECT_EQ(store.images[a].width, 160);
    EXPECT_EQ(store.images[b].height, 160);
    EXPECT_TRUE(store.images[folder + "bad.png"].IsEmpty()); // cached as empty, drawn as nothing

    // Cached paths are not decoded again, and every item is still reported.
    const int decodes = store.decodes;
    // The target keeps the messages of the first run, so those of the second start at this offset.
    const size_t before = target->Messages().size();
    loader.Start({{0, a}, {1, b}}, store.Make(), target);
    WaitIdle(loader);
    EXPECT_EQ(store.decodes, decodes);
    const auto messages = target->Messages();
    ASSERT_EQ(messages.size(), before + 2);
    EXPECT_EQ(messages[before].message, WM_THUMBNAIL_LOADED);
    EXPECT_EQ(messages[before].wParam, 0u);
    EXPECT_EQ(messages[before + 1].wParam, 1u);
}

TEST(ExplorerThumbnailLoader, StopEndsALongRunEarly)
{
    const std::string folder = MakeScratchFolder("cancel");
    const std::string a = MakeImage(folder, "a.jpg", 1200, 900);
    std::vector<CExplorerThumbnailLoader::Item> items;
    for (int i = 0; i < 2000; ++i)
        items.push_back({i, a});
    auto target = std::make_shared<RecordingMessageTarget>();
    std::atomic<int> puts{0};
    // Answering false each time forces a decode for every item although they share one path, which
    // makes the run long enough to interrupt.
    CExplorerThumbnailLoader::Store store{[](const std::string&) { return false; },
                                          [&](const std::string&, ExplorerThumbnail) { ++puts; }};
    CExplorerThumbnailLoader loader;
    loader.Start(items, store, target);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loader.Stop();
    EXPECT_TRUE(loader.IsIdle());
    const int after = puts;
    EXPECT_LT(after, 2000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(puts, after); // nothing runs once Stop has returned
}

TEST(ExplorerThumbnailLoader, ItemsInSightComeBeforeTheRestInListOrder)
{
    // The first item holds the worker until the list has said what is in sight; then those
    // items come next, in the order given, and the rest in list order. Indexes the run does not
    // hold are left out.
    std::vector<CExplorerThumbnailLoader::Item> items;
    for (int i = 0; i < 12; ++i)
        items.push_back({i * 2, "/photos/" + std::to_string(i * 2) + ".jpg"});
    std::mutex mutex;
    std::vector<std::string> order;
    Event entered(false), told(false);
    // Answering true means nothing is decoded, so the paths need not exist and the second function
    // can be empty. The call for item 0 signals entered and then waits for told, which fixes the
    // moment at which Prioritise is called.
    CExplorerThumbnailLoader::Store store{[&](const std::string& path) {
                                              if (path == "/photos/0.jpg") {
                                                  entered.Set();
                                                  told.Wait(5000);
                                              }
                                              std::lock_guard lock(mutex);
                                              order.push_back(path);
                                              return true;
                                          },
                                          {}};
    auto target = std::make_shared<RecordingMessageTarget>();
    CExplorerThumbnailLoader loader;
    loader.Start(items, store, target);
    ASSERT_TRUE(entered.Wait(5000));
    loader.Prioritise({20, 3, 16, 18, 99});
    told.Set();
    WaitIdle(loader);
    ASSERT_TRUE(loader.IsIdle());
    // 0 was already taken when the wish arrived. 3 and 99 are not in the run, so 20, 16 and 18
    // follow, then what remains from 2 up to 22.
    const std::vector<std::string> expected = {"/photos/0.jpg",  "/photos/20.jpg", "/photos/16.jpg", "/photos/18.jpg",
                                               "/photos/2.jpg",  "/photos/4.jpg",  "/photos/6.jpg",  "/photos/8.jpg",
                                               "/photos/10.jpg", "/photos/12.jpg", "/photos/14.jpg", "/photos/22.jpg"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(target->Messages().size(), 12u) << "every item is reported once";

    // A later wish replaces an earlier one: what went out of sight waits its turn.
    order.clear();
    // Both events are cleared before the run begins; a told left set would let item 0 pass before
    // Prioritise is called.
    entered.Reset();
    told.Reset();
    loader.Start(items, store, target);
    ASSERT_TRUE(entered.Wait(5000));
    loader.Prioritise({10, 12});
    loader.Prioritise({22});
    told.Set();
    WaitIdle(loader);
    ASSERT_GE(order.size(), 3u);
    // Only {22} counts: after it comes 2 from the list order, not 10.
    EXPECT_EQ(order[1], "/photos/22.jpg");
    EXPECT_EQ(order[2], "/photos/2.jpg");
}
