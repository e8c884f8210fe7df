// The publish-like sample movie, patched as published, played in Ruffle: no errors, the expected display list, and
// the photo on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <vips/vips.h>

#include "RuffleHarness.h"
#include "SampleMovie.h"
#include "publish/patcher/SwfPatcher.h"
#include "support/TestPaths.h"

namespace {
// Returns one value per colour band, or an empty vector if the image cannot be opened or the point
// lies outside it. Callers must check the size before indexing.
std::vector<double> Pixel(const std::string& png, int x, int y)
{
    std::vector<double> result;
    VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
    if (!image)
        return result;
    double* values = nullptr;
    int count = 0;
    if (vips_getpoint(image, &values, &count, x, y, nullptr) == 0) {
        // The array belongs to the caller of vips_getpoint, so it is copied and then freed.
        result.assign(values, values + count);
        g_free(values);
    }
    g_object_unref(image);
    return result;
}
} // namespace

TEST(SwfSampleMovieE2e, PlaysInRuffleWithThePhotoOnScreen)
{
    // libvips must be started before Pixel makes its first call.
    ASSERT_EQ(VIPS_INIT("swf_writer_e2e"), 0);
    std::string error;
    const std::vector<std::uint8_t> bytes = BuildSampleMovie(SampleFrameClip(), error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::string folder = MakeScratchFolder("swf_writer_e2e");
    WriteBinaryFile(folder + "sample.swf", bytes);
    ASSERT_TRUE(CSwfPatcher::PatchFile(folder + "sample.swf")) << "played as published: patched";

    setenv("CHROMIUM_PATH", SourcePath("tests/swf/writer/chromium_with_audio.sh").c_str(), 1);
    RuffleRunOptions options;
    options.timeoutSeconds = 60;
    // "done" is the last trace of each round, so one full round has arrived when the run stops.
    options.untilTrace = "done";
    options.screenshotPath = folder + "sample.png";
    const RuffleRunResult run = RunInRuffle(folder + "sample.swf", options);
    ASSERT_TRUE(run.harnessOk) << run.output;
    EXPECT_EQ(run.status, "ok") << run.output;
    EXPECT_TRUE(run.errors.empty()) << run.output;
    // The order is that of the trace calls in the script, and only a single round is expected.
    const std::vector<std::string> expected = {
        "mc_0 movieclip 40,30 160", "music_mc movieclip 75", "ctrl_mc 220 true",           "decoration_mc 5090 100",
        "frame clip true",          "badge true 160",        "title Caf\xC3\xA9 \"Nord\"", "done"};
    EXPECT_EQ(run.traces, expected) << run.output;

    ASSERT_FALSE(run.screenshot.empty()) << run.output;
    // The photo (red at the top, blue at the bottom) at (40, 30), 160 x 120; the frame clip's
    // green border; the movie background elsewhere.
    const auto photoBottom = Pixel(run.screenshot, 180, 140);
    // Row 120 is just below the decoration, which covers rows 0 to 119 and would tint the border.
    const auto border = Pixel(run.screenshot, 3, 120);
    const auto background = Pixel(run.screenshot, 290, 100);
    // Row 10 is above the photo, which starts at row 30, so only the decoration lies over the
    // background here.
    const auto decoration = Pixel(run.screenshot, 100, 10); // half-transparent red over the background
    const auto badgeTop = Pixel(run.screenshot, 260, 165);  // the badge's renumbered bitmap, red at the top
    ASSERT_GE(photoBottom.size(), 3u);
    ASSERT_GE(border.size(), 3u);
    ASSERT_GE(background.size(), 3u);
    ASSERT_GE(decoration.size(), 3u);
    ASSERT_GE(badgeTop.size(), 3u);
    EXPECT_GT(badgeTop[0], 200);
    EXPECT_LT(badgeTop[1], 60);
    // Half of full red over the background's 0x20 is (255 + 32) / 2 = 143. Blue is halved from
    // 0x60 to 48. The wide margin allows for JPEG colours being inexact.
    EXPECT_NEAR(decoration[0], (255 + 0x20) / 2, 25);
    EXPECT_NEAR(decoration[2], 0x60 / 2, 25);
    EXPECT_GT(photoBottom[2], 180);
    EXPECT_LT(photoBottom[1], 60);
    EXPECT_GT(border[1], 180);
    EXPECT_LT(border[0], 60);
    EXPECT_NEAR(background[0], 0x20, 6);
    EXPECT_NEAR(background[1], 0x40, 6);
    EXPECT_NEAR(background[2], 0x60, 6);
}
