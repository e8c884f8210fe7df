// The clip tool as a build step runs it: exit codes, error lines, and the movie it writes.
#include "support/TestPaths.h"
#include "swf/actionscript/ActionCompiler.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It hands the tool the same environment as the
// test.
extern char** environ;

namespace {

// The exit code stays -1 when the tool could not be started or was ended by a signal, which no
// real exit status can equal.
struct ToolRun {
    int exitCode = -1;
    std::string errors;
};

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the tool to its end and collects its exit code and standard error. The folder must end in
// '/', as MakeScratchFolder returns it.
ToolRun RunTool(std::vector<std::string> args, const std::string& folder)
{
    ToolRun run;
    const std::string tool = BinaryPath("bin/as2swf");
    const std::string errorFile = folder + "stderr.txt";
    args.insert(args.begin(), tool);
    std::vector<char*> argv;
    // The pointers are taken only after the insert above, which may move the strings. They stay
    // valid until the spawn because args is this function's own copy.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A file cannot fill up and block the tool the way an unread pipe would. O_TRUNC drops the
    // errors of an earlier run in the same folder.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ReadFile(errorFile);
    return run;
}

TEST(As2swf, WritesOneFrameMovieWithTheCompiledActions)
{
    const std::string folder = MakeScratchFolder("as2swf_ok");
    const std::string source = "var n = 3;\ntrace(\"clip \" + n);\n";
    WriteFile(folder + "clip.as", source);
    const ToolRun run = RunTool(
        {folder + "clip.as", "-o", folder + "clip.swf", "--width", "100", "--height", "50", "--rate", "12.5"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string swf = ReadFile(folder + "clip.swf");
    ASSERT_GE(swf.size(), 21u);
    // An uncompressed movie of version 6; the explicit length makes all four bytes count.
    EXPECT_EQ(swf.substr(0, 4), std::string("FWS\x06", 4));
    const auto length = static_cast<std::uint8_t>(swf[4]) | static_cast<std::uint8_t>(swf[5]) << 8 |
                        static_cast<std::uint8_t>(swf[6]) << 16 | static_cast<std::uint8_t>(swf[7]) << 24;
    EXPECT_EQ(length, swf.size());
    // The stage rectangle: 5-bit field size, then xmin, xmax, ymin, ymax in twips.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(swf.data()) + 8;
    // The rectangle has no byte alignment inside it. With 12-bit fields it takes 5 + 4 * 12 = 53
    // bits, rounded up to 7 bytes, so the frame rate would start at byte 15.
    const int nbits = bytes[0] >> 3;
    std::size_t bit = 5;
    // Takes bits from the highest down and moves the shared position on, so the four calls below
    // must keep their order. The sign bit is not extended.
    auto read = [&](int count) {
        long value = 0;
        for (int i = 0; i < count; ++i, ++bit)
            value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
        return value;
    };
    const long xmin = read(nbits), xmax = read(nbits), ymin = read(nbits), ymax = read(nbits);
    // A pixel is 20 twips, so 100 by 50 pixels give 2000 by 1000.
    EXPECT_EQ(xmax - xmin, 2000);
    EXPECT_EQ(ymax - ymin, 1000);
    const std::size_t afterRect = 8 + (bit + 7) / 8;
    // 12.5 * 256 is 3200, or 0x0C80, stored low byte first.
    EXPECT_EQ(static_cast<std::uint8_t>(swf[afterRect]), 0x80); // 12.5 in 8.8 fixed point
    EXPECT_EQ(static_cast<std::uint8_t>(swf[afterRect + 1]), 12);
    EXPECT_EQ(static_cast<std::uint8_t>(swf[afterRect + 2]), 1); // one frame
    EXPECT_EQ(static_cast<std::uint8_t>(swf[afterRect + 3]), 0);

    // The actions are those the compiler gives for the file, as a DoAction tag.
    const ActionCompileResult compiled = CompileActionScript(source, 6);
    ASSERT_TRUE(compiled.ok);
    const std::string body(compiled.bytes.begin(), compiled.bytes.end());
    const auto at = swf.find(body);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GE(at, 2u);
    const std::uint16_t header = static_cast<std::uint8_t>(swf[at - 2]) | static_cast<std::uint8_t>(swf[at - 1]) << 8;
    // The upper ten bits hold the tag code, 12 for DoAction, and the lower six the body length,
    // where 0x3F announces a separate long length.
    EXPECT_EQ(header >> 6, 12);
    EXPECT_EQ(header & 0x3F, body.size() < 0x3F ? body.size() : 0x3F);
}

TEST(As2swf, CompileErrorNamesFileLineAndColumnAndWritesNothing)
{
    const std::string folder = MakeScratchFolder("as2swf_error");
    WriteFile(folder + "bad.as", "x = 1;\nvar y = ;\n");
    // The old content shows whether a failed compile leaves an existing movie untouched.
    WriteFile(folder + "bad.swf", "old");
    const ToolRun run = RunTool(
        {folder + "bad.as", "-o", folder + "bad.swf", "--width", "10", "--height", "10", "--rate", "1"}, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, folder + "bad.as:2:9: error: unexpected ';'\n");
    EXPECT_EQ(ReadFile(folder + "bad.swf"), "old");
}

// Exit code 2 stands for wrong arguments, and 1 for an input that cannot be read or compiled.
TEST(As2swf, RejectsBadArguments)
{
    const std::string folder = MakeScratchFolder("as2swf_args");
    WriteFile(folder + "a.as", "trace(1);");
    const std::string in = folder + "a.as";
    const std::string out = folder + "a.swf";
    // The input exists and compiles, so each refusal must come from the arguments. A rate of 256
    // does not fit the 8.8 format, whose whole part ends at 255.
    const std::vector<std::vector<std::string>> cases = {
        {in, "-o", out, "--width", "10", "--height", "10"}, // no rate
        {in, "-o", out, "--width", "0", "--height", "10", "--rate", "12"},
        {in, "-o", out, "--width", "10", "--height", "9000", "--rate", "12"},
        {in, "-o", out, "--width", "10", "--height", "10", "--rate", "256"},
        {in, "-o", out, "--width", "ten", "--height", "10", "--rate", "12"},
        {in, "-o", out, "--width", "10", "--height", "10", "--rate", "12", "--frames", "2"},
        {in, in, "-o", out, "--width", "10", "--height", "10", "--rate", "12"},
    };
    for (const auto& args : cases) {
        const ToolRun run = RunTool(args, folder);
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_FALSE(run.errors.empty());
    }
    const ToolRun missing =
        RunTool({folder + "none.as", "-o", out, "--width", "10", "--height", "10", "--rate", "12"}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("cannot open"), std::string::npos);
    // Every run above shares this output path, so the one check covers them all.
    EXPECT_TRUE(ReadFile(out).empty());
}

} // namespace
