// A clip made by as2swf at build time plays in Ruffle: its script runs, draws and sets text.
#include "RuffleHarness.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <vector>

namespace {

// Plays the prebuilt clip once in Ruffle and checks three kinds of result: traced lines,
// fscommands and the colours of two screenshot points. Pixel opens the image anew for each point
// and returns an empty vector on failure, so callers must check the size before indexing.
// VIPS_INIT has to succeed before it is used.
std::vector<double> Pixel(const std::string& png, int x, int y)
{
    std::vector<double> out;
    VipsImage* image = vips_image_new_from_file(png.c_str(), nullptr);
    if (!image)
        return out;
    double* values = nullptr;
    int count = 0;
    if (vips_getpoint(image, &values, &count, x, y, nullptr) == 0) {
        out.assign(values, values + count);
        g_free(values);
    }
    g_object_unref(image);
    return out;
}

TEST(ClipTool, BuiltClipRunsDrawsAndReports)
{
    ASSERT_EQ(VIPS_INIT("as2swf_clip_e2e"), 0);
    RuffleRunOptions options;
    options.timeoutSeconds = 30;
    options.screenshotPath = MakeScratchFolder("clip_tool") + "sample.png";
    const RuffleRunResult run = RunInRuffle(VI_SAMPLE_CLIP, options);
    ASSERT_TRUE(run.harnessOk) << run.status << "\n" << run.output;
    EXPECT_EQ(run.status, "ok") << run.output;
    EXPECT_TRUE(run.errors.empty()) << run.output;
    const std::vector<std::string> expected = {"100x30", "Ünïcode ok", "true"};
    EXPECT_EQ(run.traces, expected) << run.output;
    // A fatal check, because the entries are indexed below; their order matters too, with report
    // before quit.
    ASSERT_EQ(run.fscommands.size(), 2u) << run.output;
    EXPECT_EQ(run.fscommands[0].first, "report");
    EXPECT_EQ(run.fscommands[0].second, "Ünïcode ok");
    EXPECT_EQ(run.fscommands[1].first, "quit");

    // The panel is blue; the stage around it keeps the background.
    const auto panel = Pixel(run.screenshot, 60, 25);
    // Five pixels from the top edge, clear of the panel. Only red and green are checked, since
    // these are what the blue panel lacks.
    const auto outside = Pixel(run.screenshot, 115, 5);
    ASSERT_GE(panel.size(), 3u);
    ASSERT_GE(outside.size(), 3u);
    EXPECT_LT(panel[0], 60);
    EXPECT_LT(panel[1], 60);
    EXPECT_GT(panel[2], 200);
    EXPECT_GT(outside[0], 150);
    EXPECT_GT(outside[1], 150);
}

} // namespace
