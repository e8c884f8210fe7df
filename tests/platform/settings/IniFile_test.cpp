/*
 * Feeds INI text to CIniFile from memory and from disk and checks what lookups return. One sample
 * text gathers the awkward cases: mixed line ends, repeated names, quotes, stray lines and bytes
 * that are not UTF-8. Other tests cover the length limit, files that cannot be loaded, a pipe and
 * random-looking bytes. A lookup that finds nothing gives the caller's default, which is how most
 * of the refusals show.
 */
#include "platform/core/IniFile.h"

#include "support/TestPaths.h"
#include "support/EventWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

// Starts with a UTF-8 byte order mark and mixes \r\n, \n and a lone \r, so a line may end in each
// of these ways.
const char* const kSample = "\xEF\xBB\xBF; a comment = not a key\r\n"
                            "orphan=before any section\r\n"
                            "[General]\r\n"
                            "Language = English  \r\n"
                            "Quoted=\"  kept blanks  \"\n"
                            "Single='x'\n"
                            "Lone=\"only one\n"
                            "Empty=\n"
                            "Path/With/Slashes=yes\n"
                            "language=second spelling loses\n"
                            "noequals line\n"
                            "  Spaced Key  =  v=w  \r"
                            "[general]\n"
                            "Extra=from a repeated section\n"
                            "[ Dialog_IDD_292 ]\n"
                            "1001=Ok\\nthen\n"
                            "[Latin]\n"
                            "Word=caf\xE9\n";

// Names match without regard to case, and the first of two equal keys or sections wins, so Extra
// in the second [general] is not found. Quotes are removed only as a pair, and the characters \n
// inside a value stay as written. The lone byte E9 is read as Latin text and comes back as UTF-8.
TEST(IniFile, ProfileStringSemantics)
{
    CIniFile ini;
    ini.LoadFromString(kSample);
    struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"general", "LANGUAGE", "English"},
        {"General", "Quoted", "  kept blanks  "},
        {"General", "Single", "x"},
        {"General", "Lone", "\"only one"},
        {"General", "Empty", ""},
        {"General", "path/with/slashes", "yes"},
        {"General", "Spaced Key", "v=w"},
        {"General", "Extra", "<default>"},
        {"General", "noequals line", "<default>"},
        {"General", "orphan", "<default>"},
        {"DIALOG_IDD_292", "1001", "Ok\\nthen"},
        {"Latin", "Word", "caf\xC3\xA9"},
        {"Missing", "Language", "<default>"},
        {"", "", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetString(c.section, c.key, "<default>"), c.value) << c.section << "/" << c.key;
    // An empty value still counts as a key, which GetString with an empty default could not show.
    EXPECT_TRUE(ini.HasKey("GENERAL", "empty"));
    EXPECT_FALSE(ini.HasKey("General", "nothing"));
    EXPECT_EQ(ini.GetSections(), (std::vector<std::string>{"General", "Dialog_IDD_292", "Latin"}));
    EXPECT_EQ(ini.GetKeys("general").front(), "Language");
}

TEST(IniFile, LongValuesAreCutOnACharacterBoundary)
{
    std::string value;
    // Each character takes two bytes, so a limit counted in bytes would return half as much as
    // expected here.
    for (size_t i = 0; i < CIniFile::kMaxValueChars + 50; ++i)
        value += "\xC3\xA9";
    CIniFile ini;
    ini.LoadFromString("[s]\nk=" + value + "\n");
    const std::string read = ini.GetString("s", "k");
    EXPECT_EQ(read.size(), CIniFile::kMaxValueChars * 2);
    EXPECT_EQ(read, value.substr(0, read.size()));
}

TEST(IniFile, FilesOnDisk)
{
    const std::string folder = MakeScratchFolder("ini");
    std::ofstream(folder + "a.ini") << "[S]\nK=V\n";
    CIniFile ini;
    EXPECT_TRUE(ini.Load(folder + "a.ini"));
    EXPECT_EQ(ini.GetString("s", "k"), "V");
    EXPECT_FALSE(ini.Load(folder + "missing.ini"));
    EXPECT_FALSE(ini.HasSection("S")) << "a failed load leaves nothing behind";
    // A folder can be opened like a file on Linux, but it must not load as one.
    EXPECT_FALSE(ini.Load(folder));
    EXPECT_EQ(GetIniString(folder + "a.ini", "S", "K", "d"), "V");
    EXPECT_EQ(GetIniString(folder + "missing.ini", "S", "K", "d"), "d");
}

// A named pipe where a file is expected is refused at once instead of waiting for a writer.
TEST(IniFile, PipeIsRefusedWithoutWaiting)
{
    const std::string pipe = MakeScratchFolder("ini_pipe") + "lang_eng.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The thread is detached and may outlive the test if Load hangs, so it shares ownership of the
    // promise. A future from std::async would instead wait for the thread in its destructor.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    std::thread([pipe, done] {
        CIniFile ini;
        done->set_value(ini.Load(pipe));
    }).detach();
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kEventWaitMs)), std::future_status::ready)
        << "Load waited on the pipe";
    EXPECT_FALSE(result.get());
}

TEST(IniFile, BinaryGarbageGivesDefaultsWithoutFailing)
{
    std::string garbage;
    // 7919 is odd, so the low byte runs through all 256 values, zero included, and is the same on
    // each run.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    // Adds an unclosed header, a line without a key, an empty section name and a lone quote.
    garbage += "[s\n=\n[]\n[x]\n=\n\"\n";
    CIniFile ini;
    ini.LoadFromString(garbage);
    EXPECT_EQ(ini.GetString("s", "k", "d"), "d");
    // The bare = under [x] does not create a key with an empty name.
    EXPECT_EQ(ini.GetString("x", "", "d"), "");
}

} // namespace
