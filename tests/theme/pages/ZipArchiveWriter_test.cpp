/*
 * Packs files with CZipArchiveWriter and lets unzip and zipinfo judge the archives, so the format
 * is checked by independent readers. A writer is opened on an archive path with a root folder,
 * against which relative file names are resolved, and AddFile then stores a file under a folder
 * inside the archive. The archive has to be finished by Close, or by the writer going out of
 * scope, before the tools read it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utime.h>

#include "support/TestPaths.h"
#include "support/CommandOutput.h"
#include "theme/pages/ZipArchiveWriter.h"

namespace {

// The archive's entry names, one per line, as zipinfo lists them.
std::string Entries(const std::string& archive)
{
    return CommandOutput("zipinfo -1 '" + archive + "'");
}

class ZipWriter : public ::testing::Test {
protected:
    // Sets up a short file, an empty one and one of 100000 bytes. The unnamed streams close at
    // once, so the contents are on disk before a writer reads them.
    void SetUp() override
    {
        std::filesystem::create_directories(folder + "out/slides");
        std::ofstream(folder + "out/slides/p_0001.jpg") << "picture bytes";
        std::ofstream(folder + "out/empty.txt");
        std::ofstream(folder + "out/index.html") << std::string(100000, 'x');
    }

    std::string folder = MakeScratchFolder("zip");
};

} // namespace

TEST_F(ZipWriter, EntriesUseSlashesAndUnzipAcceptsTheArchive)
{
    const std::string archive = folder + "upload.zip";
    CZipArchiveWriter zip(archive, folder + "out", false);
    ASSERT_TRUE(zip.IsOpen());
    // The root was given without a trailing slash, and one has been added.
    EXPECT_EQ(zip.GetRootFolder(), folder + "out/");
    EXPECT_TRUE(zip.AddFile(folder + "out/slides/p_0001.jpg", "slides"));
    // Backslashes turn into slashes and the outer ones are dropped, giving deep/er/p_0001.jpg.
    EXPECT_TRUE(zip.AddFile("slides/p_0001.jpg", "\\deep\\er\\")); // relative to the root
    EXPECT_TRUE(zip.AddFile(folder + "out/empty.txt", ""));
    EXPECT_TRUE(zip.AddFile(folder + "out/index.html", "/lead"));
    // A drive prefix is refused, whereas the plain leading slash above is only stripped.
    EXPECT_FALSE(zip.AddFile(folder + "out/index.html", "C:\\x"));
    EXPECT_FALSE(zip.AddFile(folder + "out/missing.jpg", "slides"));
    EXPECT_FALSE(zip.AddFile(folder + "out/slides", ""));
    EXPECT_TRUE(zip.AddFile(folder + "out/slides/p_0001.jpg", "again")); // still open after failures
    EXPECT_TRUE(zip.Close());
    // Closing twice is harmless, but nothing can be added afterwards.
    EXPECT_TRUE(zip.Close());
    EXPECT_FALSE(zip.AddFile(folder + "out/empty.txt", ""));

    EXPECT_EQ(std::system(("unzip -tq '" + archive + "' >/dev/null").c_str()), 0);
    EXPECT_EQ(Entries(archive),
              "slides/p_0001.jpg\ndeep/er/p_0001.jpg\nempty.txt\nlead/index.html\nagain/p_0001.jpg\n");
    EXPECT_EQ(CommandOutput("unzip -p '" + archive + "' deep/er/p_0001.jpg"), "picture bytes");
    EXPECT_NE(CommandOutput("zipinfo -v '" + archive + "' empty.txt")
                  .find("uncompressed size:                              0 bytes"),
              std::string::npos);
}

TEST_F(ZipWriter, EntryKeepsTheLocalModificationTime)
{
    std::tm local{};
    local.tm_year = 2008 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    // Lets mktime work out whether daylight saving time applies, so the local hour stays 13. The
    // even second matters as well: the classic zip time field counts in steps of two seconds.
    local.tm_isdst = -1;
    utimbuf times{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(utime((folder + "out/slides/p_0001.jpg").c_str(), &times), 0);

    const std::string archive = folder + "time.zip";
    CZipArchiveWriter zip;
    ASSERT_TRUE(zip.Open(archive, std::nullopt, false));
    // Without a root folder, the archive's own folder is used, so the name below starts at "out/".
    EXPECT_EQ(zip.GetRootFolder(), folder);
    ASSERT_TRUE(zip.AddFile("out/slides/p_0001.jpg", "slides"));
    ASSERT_TRUE(zip.Close());
    EXPECT_EQ(CommandOutput("zipinfo -T '" + archive + "'").find("20080715.134530") != std::string::npos, true)
        << CommandOutput("zipinfo -T '" + archive + "'");
}

TEST_F(ZipWriter, AppendAddsToTheArchiveAndCreateReplacesIt)
{
    // The third argument chooses between adding to an existing archive (true) and starting over
    // (false). The blocks end each writer's life, which completes the archive without a call to
    // Close.
    const std::string archive = folder + "a.zip";
    {
        CZipArchiveWriter zip(archive, folder + "out/", false);
        ASSERT_TRUE(zip.AddFile("empty.txt", ""));
    }
    {
        CZipArchiveWriter zip(archive, folder + "out/", true);
        ASSERT_TRUE(zip.IsOpen());
        ASSERT_TRUE(zip.AddFile("index.html", ""));
    }
    EXPECT_EQ(std::system(("unzip -tq '" + archive + "' >/dev/null").c_str()), 0);
    EXPECT_EQ(Entries(archive), "empty.txt\nindex.html\n");
    {
        CZipArchiveWriter zip(archive, folder + "out/", false);
        ASSERT_TRUE(zip.AddFile("index.html", "x"));
    }
    EXPECT_EQ(Entries(archive), "x/index.html\n");

    // A failed Open leaves the writer closed but usable, and Close still succeeds with nothing
    // open.
    CZipArchiveWriter none;
    EXPECT_FALSE(none.Open("", std::nullopt, false));
    EXPECT_FALSE(none.Open(folder + "no/such/folder.zip", std::nullopt, false));
    EXPECT_TRUE(none.Close());
}
