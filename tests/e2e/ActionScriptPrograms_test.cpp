// Each program in programs/ is compiled by our compiler and played in Ruffle; its trace output
// must equal the hand-written NAME.expected beside it.
#include "RuffleHarness.h"
#include "support/TestPaths.h"
#include "swf/ActionCompiler.h"
#include "swf/SWFAction.h"
#include "swf/SWFMovie.h"
#include "swf/SWFMovieClip.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

const std::vector<std::string> kPrograms = {"operators", "strings", "closures", "loops", "objects",
                                            "arrays", "recursion", "xml", "drawing"};
const std::string kEndMarker = "--END--";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SWFAction Compile(const std::string& source, const std::string& what)
{
    const ActionCompileResult result = CompileActionScript(source, 6);
    if (!result.ok) {
        ADD_FAILURE() << what << ":" << result.line << ":" << result.column << ": " << result.error;
        return SWFAction();
    }
    return SWFAction(result.bytes);
}

// One run for all programs: the movie waits some frames (Ruffle reports traces only once the
// movie has loaded), then places one clip per frame; each clip's first frame traces a header
// and runs its program with the clip as its timeline, so the programs do not share variables.
struct SuiteRun
{
    RuffleRunResult run;
    std::map<std::string, std::string> outputs;
    std::string screenshot;
};

SuiteRun& Suite()
{
    static SuiteRun suite = [] {
        SuiteRun s;
        const std::string folder = MakeScratchFolder("as_programs");
        SWFMovie movie(6);
        movie.SetDimension(200, 150);
        movie.SetBackground(255, 255, 255);
        movie.SetRate(20);
        movie.Add(Compile("var waited = 0; stop();\n"
                          "this.onEnterFrame = function() {\n"
                          "  if (++waited == 12) { delete this.onEnterFrame; play(); }\n"
                          "};\n",
                          "driver"));
        movie.NextFrame();
        int depth = 1;
        for (const auto& name : kPrograms) {
            auto clip = std::make_shared<SWFMovieClip>();
            clip->Add(Compile("trace(\"== " + name + " ==\");", name));
            clip->Add(Compile(ReadText(SourcePath("tests/e2e/programs/" + name + ".as")), name));
            clip->NextFrame();
            SWFDisplayItem item = movie.Add(clip);
            item.SetDepth(static_cast<std::uint16_t>(depth++));
            movie.NextFrame();
        }
        movie.Add(Compile("trace(\"" + kEndMarker + "\"); stop();", "end"));
        movie.NextFrame();
        std::string error;
        const std::string swf = folder + "programs.swf";
        if (!movie.Save(swf, error)) {
            ADD_FAILURE() << "save: " << error;
            return s;
        }
        RuffleRunOptions options;
        options.timeoutSeconds = 40;
        options.untilTrace = kEndMarker;
        options.screenshotPath = folder + "programs.png";
        s.run = RunInRuffle(swf, options);
        s.screenshot = s.run.screenshot;
        std::string current;
        for (const auto& line : s.run.traces) {
            if (line.rfind("== ", 0) == 0 && line.size() > 6) {
                current = line.substr(3, line.size() - 6);
                s.outputs[current];
            } else if (line != kEndMarker && !current.empty()) {
                s.outputs[current] += line + "\n";
            }
        }
        return s;
    }();
    return suite;
}

class ActionScriptProgram : public ::testing::TestWithParam<std::string>
{
};

TEST(ActionScriptPrograms, MoviePlaysToTheEndWithoutErrors)
{
    const SuiteRun& suite = Suite();
    ASSERT_TRUE(suite.run.harnessOk) << suite.run.output;
    EXPECT_EQ(suite.run.status, "ok") << suite.run.output;
    EXPECT_TRUE(suite.run.errors.empty()) << suite.run.output;
}

TEST_P(ActionScriptProgram, TraceEqualsExpected)
{
    const SuiteRun& suite = Suite();
    ASSERT_TRUE(suite.run.harnessOk) << suite.run.output;
    const std::string expected = ReadText(SourcePath("tests/e2e/programs/" + GetParam() + ".expected"));
    ASSERT_FALSE(expected.empty());
    const auto found = suite.outputs.find(GetParam());
    ASSERT_NE(found, suite.outputs.end()) << "program did not run\n" << suite.run.output;
    EXPECT_EQ(found->second, expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, ActionScriptProgram, ::testing::ValuesIn(kPrograms));

TEST(ActionScriptPrograms, DrawnClipIsOnScreen)
{
    const SuiteRun& suite = Suite();
    ASSERT_FALSE(suite.screenshot.empty()) << suite.run.output;
    ASSERT_EQ(VIPS_INIT("actionscript_programs_e2e"), 0);
    VipsImage* image = vips_image_new_from_file(suite.screenshot.c_str(), nullptr);
    ASSERT_NE(image, nullptr) << vips_error_buffer();
    auto pixel = [image](int x, int y) {
        double* values = nullptr;
        int count = 0;
        std::vector<double> out;
        if (vips_getpoint(image, &values, &count, x, y, nullptr) == 0) {
            out.assign(values, values + count);
            g_free(values);
        }
        return out;
    };
    // The drawing program fills (20,30)-(120,80) red on a white stage.
    const auto inside = pixel(70, 55);
    const auto outside = pixel(160, 120);
    g_object_unref(image);
    ASSERT_GE(inside.size(), 3u);
    ASSERT_GE(outside.size(), 3u);
    EXPECT_GT(inside[0], 200);
    EXPECT_LT(inside[1], 60);
    EXPECT_LT(inside[2], 60);
    EXPECT_GT(outside[0], 200);
    EXPECT_GT(outside[1], 200);
    EXPECT_GT(outside[2], 200);
}

}  // namespace
