/*
 * Checks small helpers for encoding, size texts, folders and UTF-8. The pure functions run through
 * tables or single values, while the folder functions work on real folders and change the path
 * string passed to them.
 */
#include "platform/core/Utf8.h"
#include "app/core/Utilities.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Base64Encode, TableOfCases)
{
    // A last group of one byte is padded with two equals signs and one of two bytes with one:
    // "myalbum.swf" has 11 bytes, so it ends in a single sign.
    struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "YWJj"},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"myalbum.swf", "bXlhbGJ1bS5zd2Y="},
        {"\xFF\xFF", ""},         // first symbol value 63: nothing before it
        {"ab\xFF", "YWL"},        // last group position 63 ends the text there
        {"abc\xFB\xF0", "YWJj+"}, // 62 is '+', the 63 after it ends the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64Encode(c.in), c.out) << c.in;
}

TEST(FormatKBSize, RoundsUpAndGroups)
{
    // Any started kilobyte counts: 1025 bytes give 2 KB, and 123456789 / 1024 is about 120563.3,
    // shown as 120,564.
    struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0 KB"},
                 {1, "1 KB"},
                 {1024, "1 KB"},
                 {1025, "2 KB"},
                 {1048576, "1,024 KB"},
                 {123456789, "120,564 KB"},
                 {1024000000000ull, "1,000,000,000 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatKBSize(c.bytes), c.text) << c.bytes;
}

TEST(EnsureFolderExists, AddsOneSlashAndCreatesTheTree)
{
    const std::string base = MakeScratchFolder("ensure");
    std::string folder = base + "a/b/c";
    EXPECT_TRUE(EnsureFolderExists(folder));
    EXPECT_EQ(folder, base + "a/b/c/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The slash is already there now, and a second call must not add another.
    EXPECT_TRUE(EnsureFolderExists(folder));
    EXPECT_EQ(folder, base + "a/b/c/");

    std::ofstream(base + "file") << "x";
    // A regular file stands where a folder is needed, so the tree cannot be made.
    std::string blocked = base + "file/sub";
    EXPECT_FALSE(EnsureFolderExists(blocked));
}

TEST(EnsureWritableFolder, NeedsAFileToBeMadeThere)
{
    std::string folder = MakeScratchFolder("writable") + "new";
    // The folder does not exist yet, so the call has to create it before trying a file in it.
    EXPECT_TRUE(EnsureWritableFolder(folder));
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the probe is gone";
    // Folders that exist but take no files, for the superuser too.
    for (std::string kernel : {std::string("/sys/"), std::string("/proc")}) {
        EXPECT_FALSE(EnsureWritableFolder(kernel)) << kernel;
    }
}

TEST(GetExeFolder, IsTheTestBinaryFolder)
{
    const std::string folder = GetExeFolder();
    ASSERT_FALSE(folder.empty());
    // This path comes without a trailing slash, unlike those from the Ensure functions, so callers
    // add their own.
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "/app_tests"));
}

TEST(Utf8, TruncateCountsCharactersAndConvertsLatin1)
{
    const std::string text = "\xC3\xA9t\xC3\xA9"; // "été"
    // Five bytes but three characters, since each é takes two.
    EXPECT_EQ(Utf8Length(text), 3u);
    EXPECT_EQ(Utf8Truncate(text, 1), "\xC3\xA9");
    EXPECT_EQ(Utf8Truncate(text, 2), "\xC3\xA9t");
    EXPECT_EQ(Utf8Truncate(text, 9), text);
    // A euro sign takes three bytes and must not be cut inside.
    EXPECT_EQ(Utf8Truncate("\xE2\x82\xAC\xE2\x82\xAC", 1), "\xE2\x82\xAC");
    EXPECT_FALSE(IsValidUtf8("\xE9t\xE9"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong
    // The bytes are no valid UTF-8, so each is read as Latin-1 and E9 becomes C3 A9. Valid text
    // passes unchanged, so converting twice does no harm.
    EXPECT_EQ(ToUtf8FromUtf8OrLatin1("\xE9t\xE9"), text);
    EXPECT_EQ(ToUtf8FromUtf8OrLatin1(text), text);
}

} // namespace
