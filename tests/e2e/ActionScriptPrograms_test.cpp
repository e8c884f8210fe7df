// Programs compiled by our compiler and played in Ruffle; their trace output must equal the
// hand-written NAME.expected beside each program in programs/.
#include "RuffleHarness.h"
#include "support/TestPaths.h"
#include "swf/actionscript/ActionCompiler.h"
#include "swf/writer/SWFAction.h"
#include "swf/writer/SWFMovie.h"
#include "swf/writer/SWFMovieClip.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Compiles a set of ActionScript programs, packs them into one movie per SWF version and plays
// each movie once in Ruffle. Each program runs in its own clip behind a traced header line, and
// the trace is split at those headers into one output per program. The parameterised tests then
// only look up their program and compare its text with the expected output. The two runs are
// cached in function-local statics, so the tests share them, and the pixel test reads the
// screenshot of the version 6 run.
const std::vector<std::string> kPrograms = {"operators", "strings", "closures", "loops",    "objects", "arrays",
                                            "recursion", "xml",     "drawing",  "builtins", "apis",    "publish_texts"};
// Programs whose output does not depend on the SWF version, run again as SWF 7, where
// functions are compiled to DefineFunction2; the ecma_ ones are checked against Node.js.
const std::vector<std::string> kVersion7Programs = {"closures",         "loops",        "objects",       "recursion",
                                                    "ecma_expressions", "ecma_objects", "ecma_operators"};
// The last frame traces this line. The harness option untilTrace is set to it, and the splitter
// leaves it out of the last program's output.
const std::string kEndMarker = "--END--";

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which ExpectProgramOutput rejects when it was reading an expected text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts the basic-theme publish compiles, printed with the same formats, followed by code
// that reads the variables back.
std::string PublishTexts()
{
    char player[512];
    std::snprintf(player, sizeof player,
                  "_global.havemusic=%d;\r\n\t\t\t\t\t\t\t\t_global.autoplay=%d;\r\n\t\t\t\t\t\t\t\t"
                  "_global.autorepeat=%d;\r\n\t\t\t\t\t\t\t\t_global.showbutton=%d;\r\n\t\t\t\t\t\t\t\t"
                  "_global.enableurl=%d;\r\n\t\t\t\t\t\t\t\t_global.continueplay=%d;\r\n",
                  1, 0, 1, 1, 0, 1);
    // The title's \\\" reaches the compiler as \", an escaped quote inside the script string. The
    // string it denotes has 18 characters in 23 UTF-8 bytes, so tracing its length shows whether
    // characters or bytes are counted.
    char album[1024];
    std::snprintf(album, sizeof album,
                  "_global.total_images=%d;\r\n_global.flash_width=%d;\r\n_global.flash_height=%d;\r\n"
                  "_global.thumnail_width=%d;\r\n_global.thumnail_height=%d;\r\n_global.frame_rate=%d;\r\n"
                  "_global.show_title=%d;\r\n_global.album_title=\"%s\";\r\n_global.url_target=%d;\r\n",
                  2, 640, 480, 120, 90, 25, 1, "Summer \\\"Trip\\\" \xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", 2);
    std::string text = std::string("stop();\r\n_global.showboolean=0;\r\n") + player + album;
    // One buffer serves all the following lines, so each must be appended to text before the next
    // snprintf overwrites it.
    char line[512];
    std::snprintf(line, sizeof line, "%s_%d = \"%s\";\r\n", "_global.title", 0, "Beach \\\"day\\\"");
    text += line;
    // A description keeps its line feeds raw inside the string.
    std::snprintf(line, sizeof line, "%s_%d = \"%s\";\r\n", "_global.desc", 1, "Line one\nLine two");
    text += line;
    std::snprintf(line, sizeof line, "%s_%d = %d;\r\n", "_global.trans_id", 1, 52);
    text += line;
    // Two escaping layers apply: four backslashes here are two in the script, and the compiled
    // string holds one, images\1.jpg.
    std::snprintf(line, sizeof line, "%s_%d = \"%s\";\r\n", "_global.file", 1, "images\\\\1.jpg");
    text += line;
    // The flags 1, 0, 1, 1, 0, 1 must add up to 4 and 120 * 90 to 10800. Adding 1 to trans_id_1
    // gives 53 only if 52 was stored as a number, since a string would give 521.
    text += "trace(_global.havemusic + _global.autoplay + _global.autorepeat + _global.showbutton"
            " + _global.enableurl + _global.continueplay);\n"
            "trace(_global.total_images + \" \" + _global.flash_width + \"x\" + _global.flash_height);\n"
            "trace(_global.thumnail_width * _global.thumnail_height);\n"
            "trace(_global.album_title);\n"
            "trace(_global.album_title.length);\n"
            "trace(_global.title_0);\n"
            "trace(_global.desc_1);\n"
            "trace(_global.desc_1.length);\n"
            "trace(_global.trans_id_1 + 1);\n"
            "trace(_global.file_1);\n"
            "trace(_global.showboolean === 0);\n";
    return text;
}

std::string ProgramSource(const std::string& name)
{
    // This program has no .as file to read, but its expected text still comes from programs/ like
    // the others.
    if (name == "publish_texts")
        return PublishTexts();
    return ReadText(SourcePath("tests/e2e/programs/" + name + ".as"));
}

SWFAction Compile(const std::string& source, const std::string& what, int version)
{
    const ActionCompileResult result = CompileActionScript(source, version);
    if (!result.ok) {
        // A compile error is recorded as name:line:column without stopping, and an empty action
        // takes the program's place so that the rest of the movie is still built.
        ADD_FAILURE() << what << ":" << result.line << ":" << result.column << ": " << result.error;
        return SWFAction();
    }
    return SWFAction(result.bytes);
}

// Maps each program name to the lines it traced, each ending in a line feed. A key exists once the
// program's header was seen, even if nothing followed it.
struct SuiteRun {
    RuffleRunResult run;
    std::map<std::string, std::string> outputs;
};

// One run for many programs: the movie waits until the harness listens (Ruffle reports traces
// only once the movie has loaded), then places one clip per frame; each clip's first frame traces a header
// and runs its program with the clip as its timeline, so the programs do not share variables.
SuiteRun PlayPrograms(const std::vector<std::string>& names, int version, const std::string& label)
{
    SuiteRun s;
    const std::string folder = MakeScratchFolder(label);
    SWFMovie movie(version);
    movie.SetDimension(200, 150);
    movie.SetBackground(255, 255, 255);
    movie.SetRate(20);
    // The first frame stops and polls on every fifth frame, which at 20 frames a second is four
    // requests a second. The handler is deleted before play() so that polling ends once
    // harness_ready arrives. The loose == matters because loadVariables delivers strings.
    movie.Add(Compile("var polls = 0; stop();\n"
                      "this.onEnterFrame = function() {\n"
                      "  if (this.harness_ready == 1) { delete this.onEnterFrame; play(); }\n"
                      "  else if (polls++ % 5 == 0) loadVariables(\"__harness_ready.txt\", this);\n"
                      "};\n",
                      "driver", version));
    movie.NextFrame();
    int depth = 1;
    for (const auto& name : names) {
        auto clip = std::make_shared<SWFMovieClip>();
        // The header is a separate action added before the program, so it is traced ahead of
        // anything the program prints.
        clip->Add(Compile("trace(\"== " + name + " ==\");", name, version));
        clip->Add(Compile(ProgramSource(name), name, version));
        clip->NextFrame();
        SWFDisplayItem item = movie.Add(clip);
        // Depths count up from 1, so no clip takes the place of an earlier one.
        item.SetDepth(static_cast<std::uint16_t>(depth++));
        movie.NextFrame();
    }
    // Without stop() the timeline would loop back to the first frame after the marker.
    movie.Add(Compile("trace(\"" + kEndMarker + "\"); stop();", "end", version));
    movie.NextFrame();
    std::string error;
    const std::string swf = folder + label + ".swf";
    if (!movie.Save(swf, error)) {
        ADD_FAILURE() << "save: " << error;
        return s;
    }
    RuffleRunOptions options;
    options.timeoutSeconds = 40;
    options.untilTrace = kEndMarker;
    options.screenshotPath = folder + label + ".png";
    s.run = RunInRuffle(swf, options);
    std::string current;
    for (const auto& line : s.run.traces) {
        // A header is "== ", the name and " ==", so six characters surround the name: "== loops
        // ==" has 11, and substr(3, 5) gives "loops". Programs must not trace longer lines of
        // their own that start with "== ", as these would begin a new section.
        if (line.rfind("== ", 0) == 0 && line.size() > 6) {
            current = line.substr(3, line.size() - 6);
            // Indexing creates an empty entry, which tells a program that ran silently from one
            // that never started.
            s.outputs[current];
        } else if (line != kEndMarker && !current.empty()) {
            s.outputs[current] += line + "\n";
        }
    }
    return s;
}

const SuiteRun& Version6()
{
    // Played on first use, so a failure while building the movie is reported in whichever test
    // asks for it first.
    static const SuiteRun run = PlayPrograms(kPrograms, 6, "as_programs");
    return run;
}

const SuiteRun& Version7()
{
    // The label differs from the version 6 one, which keeps the movie and screenshot file names
    // apart.
    static const SuiteRun run = PlayPrograms(kVersion7Programs, 7, "as_programs7");
    return run;
}

// What an ECMAScript engine prints for the program, trace() being console.log of the string.
std::string NodeOutput(const std::string& name)
{
    const std::string script = MakeScratchFolder("ecma_" + name) + name + ".js";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before node opens it.
    std::ofstream(script) << "function trace(value) { console.log(String(value)); }\n" << ProgramSource(name);
    std::string output;
    FILE* pipe = popen(("node '" + script + "'").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t got = 0;
    // Only standard output is read. If node cannot be started the result stays empty, and the
    // caller's check for empty expected text fails the test.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

void ExpectProgramOutput(const SuiteRun& suite, const std::string& name)
{
    ASSERT_TRUE(suite.run.harnessOk) << suite.run.status << "\n" << suite.run.output;
    const std::string expected = name.rfind("ecma_", 0) == 0
                                     ? NodeOutput(name)
                                     : ReadText(SourcePath("tests/e2e/programs/" + name + ".expected"));
    // Catches a missing .expected file or a failed node run, so that an empty text never counts as
    // a match.
    ASSERT_FALSE(expected.empty());
    const auto found = suite.outputs.find(name);
    ASSERT_NE(found, suite.outputs.end()) << "program did not run\n" << suite.run.output;
    EXPECT_EQ(found->second, expected);
}

TEST(ActionScriptPrograms, MoviePlaysToTheEndWithoutErrors)
{
    const SuiteRun& suite = Version6();
    ASSERT_TRUE(suite.run.harnessOk) << suite.run.status << "\n" << suite.run.output;
    EXPECT_EQ(suite.run.status, "ok") << suite.run.output;
    EXPECT_TRUE(suite.run.errors.empty()) << suite.run.output;
}

class ActionScriptProgram : public ::testing::TestWithParam<std::string> {};

TEST_P(ActionScriptProgram, TraceEqualsExpected)
{
    ExpectProgramOutput(Version6(), GetParam());
}

// Tests are numbered by position in the list, so /3 is "loops".
INSTANTIATE_TEST_SUITE_P(Programs, ActionScriptProgram, ::testing::ValuesIn(kPrograms));

class ActionScriptProgramVersion7 : public ::testing::TestWithParam<std::string> {};

TEST_P(ActionScriptProgramVersion7, TraceEqualsExpected)
{
    // The error list belongs to the whole movie, so an error in one program shows up in every test
    // of this suite.
    EXPECT_TRUE(Version7().run.errors.empty()) << Version7().run.output;
    ExpectProgramOutput(Version7(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, ActionScriptProgramVersion7, ::testing::ValuesIn(kVersion7Programs));

TEST(ActionScriptPrograms, DrawnClipIsOnScreen)
{
    const SuiteRun& suite = Version6();
    ASSERT_FALSE(suite.run.screenshot.empty()) << suite.run.output;
    ASSERT_EQ(VIPS_INIT("actionscript_programs_e2e"), 0);
    VipsImage* image = vips_image_new_from_file(suite.run.screenshot.c_str(), nullptr);
    ASSERT_NE(image, nullptr) << vips_error_buffer();
    // Returns an empty vector when the point cannot be read, which the size checks below turn into
    // a failure. libvips allocates the values, so they are released with g_free.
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
    // (70,55) is the centre of the rectangle, and (160,120) lies beyond its right and bottom edges
    // but still on the 200x150 stage.
    const auto outside = pixel(160, 120);
    // Released only after both reads, because the lambda uses the image, and before the
    // assertions, which may return early.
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

} // namespace
