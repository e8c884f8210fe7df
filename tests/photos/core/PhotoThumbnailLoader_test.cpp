/*
 * Checks thumbnail decoding, first by calling DecodeThumbnail directly and then through the
 * loader, which reports each result to a callback. The pictures are made on the spot with two
 * halves of known colour, so size, orientation, colour and transparency can be read from single
 * pixels. Bad input must come back as a result that is not ok.
 */
#include "photos/core/PhotoThumbnailLoader.h"

#include "support/TestPaths.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vips/vips8>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace {

// A w x h JPEG, red left half and blue right half, written by libvips.
std::string MakeJpeg(const std::string& folder, const std::string& name, int w, int h)
{
    // The right half takes w - w / 2 columns, so an odd width still adds up to w.
    vips::VImage left = vips::VImage::black(w / 2, h).new_from_image({255, 0, 0});
    vips::VImage right = vips::VImage::black(w - w / 2, h).new_from_image({0, 0, 255});
    const std::string path = folder + name;
    left.join(right, VIPS_DIRECTION_HORIZONTAL)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .jpegsave(path.c_str());
    return path;
}

TEST(PhotoThumbnailLoader, DecodesReducedToTheBoxWithoutEnlarging)
{
    const std::string folder = MakeScratchFolder("thumbs");
    // The longer side sets the scale: 800 to 160 is one fifth, so the height goes from 400 to 80.
    const ThumbnailPixels wide = DecodeThumbnail(MakeJpeg(folder, "wide.jpg", 800, 400), 160);
    ASSERT_TRUE(wide.IsOk());
    EXPECT_EQ(wide.width, 160);
    EXPECT_EQ(wide.height, 80);
    ASSERT_EQ(wide.rgb.size(), 160u * 80 * 3);
    // Left edge red, right edge blue: the picture is not turned or mirrored.
    EXPECT_GT(wide.rgb[(40 * 160 + 2) * 3], 200);
    // Pixels lie row by row with three bytes each. Row 40, column 157 starts at byte (40 * 160 +
    // 157) * 3 = 19671, and 2 more selects blue.
    EXPECT_GT(wide.rgb[(40 * 160 + 157) * 3 + 2], 200);

    const ThumbnailPixels small = DecodeThumbnail(MakeJpeg(folder, "small.jpg", 40, 30), 160);
    EXPECT_EQ(small.width, 40);
    EXPECT_EQ(small.height, 30);
}

// A PNG keeps its transparency: the colours and the alpha plane both come back. Its reader is
// sequential, so the picture must be decoded once for both.
TEST(PhotoThumbnailLoader, TransparentPngGivesColoursAndAlpha)
{
    const std::string path = MakeScratchFolder("thumbs_alpha") + "half.png";
    // 400 x 200: an opaque red left half, a fully transparent blue right half.
    vips::VImage colour = vips::VImage::black(200, 200).new_from_image({255, 0, 0, 255});
    colour.join(vips::VImage::black(200, 200).new_from_image({0, 0, 255, 0}), VIPS_DIRECTION_HORIZONTAL)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .pngsave(path.c_str());

    const ThumbnailPixels thumb = DecodeThumbnail(path, 100);
    ASSERT_TRUE(thumb.IsOk());
    ASSERT_EQ(thumb.width, 100);
    ASSERT_EQ(thumb.height, 50);
    ASSERT_EQ(thumb.rgb.size(), 100u * 50 * 3);
    ASSERT_EQ(thumb.alpha.size(), 100u * 50);
    // Row 25 is the middle of 50 rows. These are pixel numbers, 2510 and 2590: they index the
    // alpha plane as they are and the colours after multiplying by 3.
    const std::size_t left = 25 * 100 + 10, right = 25 * 100 + 90;
    EXPECT_GT(thumb.rgb[left * 3], 200);
    EXPECT_LT(thumb.rgb[left * 3 + 2], 50);
    EXPECT_EQ(thumb.alpha[left], 255);
    EXPECT_EQ(thumb.alpha[right], 0);
}

TEST(PhotoThumbnailLoader, BrokenMissingAndSpecialFilesGiveNothing)
{
    const std::string folder = MakeScratchFolder("thumbs_bad");
    std::ofstream(folder + "fake.jpg") << "not a picture";
    // Opening a pipe for reading normally blocks until a writer appears. Nobody writes to this
    // one, so a decoder that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((folder + "pipe.jpg").c_str(), 0600), 0);
    for (const std::string& path : {folder + "fake.jpg", folder + "missing.jpg", folder, folder + "pipe.jpg"})
        EXPECT_FALSE(DecodeThumbnail(path, 160).IsOk()) << path;
}

TEST(PhotoThumbnailLoader, WorkerDecodesEachRequestedFileOnce)
{
    const std::string folder = MakeScratchFolder("thumbs_worker");
    const std::string a = MakeJpeg(folder, "a.jpg", 300, 200);
    // Guards both maps, since the callback may run on the loader's thread. The mutex and maps are
    // declared outside the loader's block so that they outlive it.
    std::mutex mutex;
    std::map<std::string, int> calls;
    std::map<std::string, bool> ok;
    {
        CPhotoThumbnailLoader loader(160, [&](const std::string& path, ThumbnailPixels pixels) {
            std::lock_guard lock(mutex);
            ++calls[path];
            ok[path] = pixels.IsOk();
        });
        loader.Request(a);
        loader.Request(folder + "missing.jpg");
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEventWaitMs);
        // The time limit turns a stuck loader into a failed check instead of an endless wait.
        while (loader.IsBusy() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(loader.IsBusy());
    }
    // The maps are read without the lock here, which relies on no callback running once the loader
    // is destroyed.
    EXPECT_EQ(calls[a], 1);
    EXPECT_TRUE(ok[a]);
    // A file that cannot be decoded is still reported, exactly once and with pixels that are not
    // ok.
    EXPECT_EQ(calls[folder + "missing.jpg"], 1);
    EXPECT_FALSE(ok[folder + "missing.jpg"]);
}

} // namespace
