/*
 * Fixes the results of the path helpers: replacing characters in paths and names, creating nested
 * folders, and matching file extensions.
 */
#include "theme/model/TemplatePaths.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TemplatePaths, SanitizePathKeepsSlashesAndReplacesTheRest)
{
    // In the row with control characters 0x19 is replaced and 0x1a kept, which marks the upper
    // limit.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/out/a?b", "/out/a-b"},
        {"c:/out/a?b", "c:/out/a-b"}, // a colon in the second place stays
        {"/out:x/a*b|c", "/out-x/a-b-c"},
        {"template\\preset\\demo", "template/preset/demo"},
        {"a\"<b>\x01\x19\x1a", "a--b---\x1a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.in;
        // One character goes in for each one replaced, so the returned length equals the input's.
        EXPECT_EQ(SanitizePath(path, '-', true), static_cast<int>(path.size()));
        EXPECT_EQ(path, c.out) << c.in;
    }
    // Slashes are replaced here as well, since a file name may not hold a separator.
    std::string name = "My/Theme:1*?\"<>|\\x";
    SanitizeFileName(name, '-');
    EXPECT_EQ(name, "My-Theme-1-------x");
}

TEST(TemplatePaths, CreateDirectoryTreeMakesEveryLevel)
{
    const std::string root = MakeScratchFolder("tree");
    EXPECT_TRUE(CreateDirectoryTree(root + "a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "a/b/c"));
    EXPECT_TRUE(CreateDirectoryTree(root + "a/b/c")); // already there: nothing to do
    EXPECT_FALSE(CreateDirectoryTree(""));
    EXPECT_TRUE(std::filesystem::is_directory(root + "a/b/c"));
    std::filesystem::remove_all(root);
}

TEST(TemplatePaths, FilterExtensions)
{
    // Extensions come from the pattern parts, in lower case; *.* adds none.
    EXPECT_EQ(ExtensionsOfFilter("All(*.jpg;*.PNG)|*.jpg;*.PNG|Any (*.*)|*.*||"),
              (std::vector<std::string>{"jpg", "png"}));
    EXPECT_TRUE(ExtensionsOfFilter("").empty());
    EXPECT_TRUE(HasExtensionIn("/a/b.c/photo.JPG", {"jpg"}));
    // The dot is in a folder name, so it does not count.
    EXPECT_FALSE(HasExtensionIn("/a/b.jpg/photo", {"jpg"}));
}

} // namespace
