/*
 * Checks a cache that holds shared images by path and size within a byte budget. A callback
 * measures each image, the cache adds the cost of the key, and Insert evicts the oldest entries
 * until the new one fits. Lookup returns a shared_ptr, so an evicted image lives on while a caller
 * holds it. The panes can raise the budget by stating what they show, and one case runs writers
 * and a reader at once.
 */
#include "app/core/ThumbnailCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A stand-in image: its size in bytes is its value; it counts how many are alive.
struct Picture {
    explicit Picture(size_t bytes) : bytes(bytes) { ++alive; }
    ~Picture() { --alive; }
    size_t bytes;
    static inline std::atomic<int> alive{0};
};

using Cache = CThumbnailCache<Picture>;

Cache MakeCache(size_t budget)
{
    // The cache learns an image's size only through this callback, so a test can claim any size
    // without allocating it.
    return Cache(budget, [](const Picture& p) { return p.bytes; });
}

// Entry size as the cache counts it: image + twice the key + 8.
size_t EntrySize(const std::string& path, int w, int h, size_t bytes)
{
    // The key is the path, the width and the height with one separator between each. For "/0" at 0
    // x 0 that is 2 + 1 + 1 + 1 + 1 = 6, so an image of 1000 bytes counts as 1000 + 12 + 8 = 1020.
    const size_t key = path.size() + 1 + std::to_string(w).size() + 1 + std::to_string(h).size();
    return bytes + 2 * key + 8;
}

TEST(ThumbnailCache, KeysKeepPathAndSizesApart)
{
    Cache cache = MakeCache(1 << 20);
    auto first = std::make_shared<Picture>(10);
    EXPECT_TRUE(cache.Insert("/p/a.jpg", first, 12, 3));
    EXPECT_FALSE(cache.Insert("/p/a.jpg", std::make_shared<Picture>(10), 12, 3));
    EXPECT_EQ(cache.Lookup("/p/a.jpg", 12, 3), first) << "the first image stays";
    // 12 x 3 and 1 x 23 would both read "123" without a separator in the key; "a.jpg1" with 2 x 3
    // below tests the same between path and width.
    EXPECT_EQ(cache.Lookup("/p/a.jpg", 1, 23), nullptr);
    EXPECT_TRUE(cache.Insert("/p/a.jpg", std::make_shared<Picture>(10), 1, 23));
    EXPECT_EQ(cache.Lookup("/p/A.JPG", 12, 3), nullptr) << "paths compare exactly";
    EXPECT_TRUE(cache.Insert("/p/A.JPG", std::make_shared<Picture>(10), 12, 3));
    EXPECT_TRUE(cache.Insert("/p/a.jpg1", std::make_shared<Picture>(10), 2, 3));
    EXPECT_EQ(cache.Lookup("/p/a.jpg", 12, 3), first);
    // A null image is refused and leaves the count alone.
    EXPECT_FALSE(cache.Insert("/p/b.jpg", nullptr, 0, 0));
    EXPECT_EQ(cache.GetCount(), 4u);
}

TEST(ThumbnailCache, BudgetIsKeptByEvictingOldestFirst)
{
    const size_t entry = EntrySize("/0", 0, 0, 1000);
    Cache cache = MakeCache(entry * 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(cache.Insert("/" + std::to_string(i), std::make_shared<Picture>(1000), 0, 0));
    EXPECT_EQ(cache.GetUsedBytes(), entry * 3);
    // An image taking two entries' room: the two oldest go, the third stays.
    ASSERT_TRUE(cache.Insert("/b", std::make_shared<Picture>(entry + 1000), 0, 0));
    EXPECT_EQ(cache.GetUsedBytes(), entry * 3);
    EXPECT_LE(cache.GetUsedBytes(), cache.GetBudget());
    EXPECT_EQ(cache.Lookup("/0", 0, 0), nullptr);
    EXPECT_EQ(cache.Lookup("/1", 0, 0), nullptr);
    EXPECT_NE(cache.Lookup("/2", 0, 0), nullptr);
    EXPECT_NE(cache.Lookup("/b", 0, 0), nullptr);
}

TEST(ThumbnailCache, ImageLargerThanBudgetIsStoredAlone)
{
    Cache cache = MakeCache(100);
    // The entry counts 520 bytes against a budget of 100. It is still stored, so the budget can be
    // exceeded, but only by a single entry.
    ASSERT_TRUE(cache.Insert("/a", std::make_shared<Picture>(500), 0, 0));
    ASSERT_TRUE(cache.Insert("/b", std::make_shared<Picture>(500), 0, 0));
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.Lookup("/a", 0, 0), nullptr);
    EXPECT_NE(cache.Lookup("/b", 0, 0), nullptr);
    EXPECT_EQ(cache.GetUsedBytes(), EntrySize("/b", 0, 0, 500));
}

TEST(ThumbnailCache, EvictionNeverFreesAnImageStillHeld)
{
    // Taken as a starting value, so the checks do not depend on pictures other tests may have left
    // alive.
    const int before = Picture::alive;
    {
        Cache cache = MakeCache(100);
        cache.Insert("/a", std::make_shared<Picture>(500), 0, 0);
        std::shared_ptr<Picture> held = cache.Lookup("/a", 0, 0);
        cache.Insert("/b", std::make_shared<Picture>(500), 0, 0);
        EXPECT_EQ(cache.Lookup("/a", 0, 0), nullptr);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->bytes, 500u);
        // One is /a, kept only by the caller, and the other is /b in the cache. Resetting the
        // pointer frees the first, and the end of the scope frees the second.
        EXPECT_EQ(Picture::alive, before + 2);
        held.reset();
        EXPECT_EQ(Picture::alive, before + 1);
    }
    EXPECT_EQ(Picture::alive, before);
}

TEST(ThumbnailCache, ConcurrentInsertAndLookupStayWithinBudget)
{
    // The 200 images add up to 39900 bytes before keys, about twice the budget, so entries are
    // evicted while the reader looks them up.
    Cache cache = MakeCache(20000);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop)
            for (int i = 0; i < 200; ++i) {
                // The returned pointer keeps the picture alive during the check, even if a writer
                // evicts it meanwhile.
                if (auto p = cache.Lookup("/img" + std::to_string(i), 8, 8)) {
                    ASSERT_EQ(p->bytes, 100u + static_cast<size_t>(i));
                }
            }
    });
    std::vector<std::thread> writers;
    // One writer takes the even numbers and the other the odd ones, so they compete for room but
    // not for the same key.
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (int i = t; i < 200; i += 2)
                    cache.Insert("/img" + std::to_string(i), std::make_shared<Picture>(100 + static_cast<size_t>(i)), 8,
                                 8);
        });
    for (auto& w : writers)
        w.join();
    // Set only after the writers are done, so the reader runs against them throughout. It must be
    // joined before the cache it uses goes away.
    stop = true;
    reader.join();
    EXPECT_LE(cache.GetUsedBytes(), cache.GetBudget());
    EXPECT_GT(cache.GetCount(), 0u);
}

} // namespace

TEST(ThumbnailCache, BudgetFollowsWhatThePanesShow)
{
    // A folder of 30 photos in one pane and 20 on the storyboard all stay, though the budget the
    // cache was made with holds 10; scrolling back finds every one of them.
    const size_t entry = EntrySize("/e00", 0, 0, 1000);
    // The numbers below start at 10 so that each path has four characters like "/e00". Every entry
    // then counts the same 1000 + 16 + 8 = 1024 bytes.
    Cache cache = MakeCache(entry * 10);
    cache.SetPaneNeed("explorer", 30, entry);
    cache.SetPaneNeed("storyboard", 20, entry);
    // The needs of the panes are added up: 30 + 20 entries replace the starting 10.
    EXPECT_EQ(cache.GetBudget(), entry * 50);
    for (int i = 10; i < 40; ++i)
        ASSERT_TRUE(cache.Insert("/e" + std::to_string(i), std::make_shared<Picture>(1000), 0, 0));
    for (int i = 10; i < 30; ++i)
        ASSERT_TRUE(cache.Insert("/s" + std::to_string(i), std::make_shared<Picture>(1000), 0, 0));
    EXPECT_EQ(cache.GetCount(), 50u);
    EXPECT_NE(cache.Lookup("/e10", 0, 0), nullptr) << "the first of the folder is still there";

    // A smaller folder next: the budget shrinks, and the oldest entries go as new ones come.
    cache.SetPaneNeed("explorer", 5, entry);
    EXPECT_EQ(cache.GetBudget(), entry * 25);
    ASSERT_TRUE(cache.Insert("/n10", std::make_shared<Picture>(1000), 0, 0));
    EXPECT_EQ(cache.GetCount(), 25u);
    // 51 entries have to shrink to 25, so the 26 oldest go, /e10 to /e35. /e10 was looked up just
    // before and goes all the same: age counts from insertion, not from last use.
    EXPECT_EQ(cache.Lookup("/e10", 0, 0), nullptr);
    EXPECT_NE(cache.Lookup("/s29", 0, 0), nullptr);

    // Never below the budget it was made with.
    cache.SetPaneNeed("explorer", 0, entry);
    cache.SetPaneNeed("storyboard", 1, entry);
    EXPECT_EQ(cache.GetBudget(), entry * 10);
}
