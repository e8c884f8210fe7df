#include "platform/core/AtomicFile.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int FilesIn(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, KeepsTheModeAndWritesThroughALink)
{
    const std::string folder = MakeScratchFolder("atomic");
    const std::string path = folder + "private.ini";
    std::ofstream(path) << "old";
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), 0600u);

    // A link stays a link; the file it names gets the content.
    fs::create_directory(folder + "real");
    std::ofstream(folder + "real/target.txt") << "old";
    fs::create_symlink("real/target.txt", folder + "link.txt");
    ASSERT_TRUE(WriteFileAtomically(folder + "link.txt", "through", 7));
    EXPECT_TRUE(fs::is_symlink(folder + "link.txt"));
    EXPECT_EQ(Read(folder + "real/target.txt"), "through");
    // A new file takes the mode asked for (less the umask).
    ASSERT_TRUE(WriteFileAtomically(folder + "fresh", "x", 1, 0600));
    EXPECT_EQ(ModeOf(folder + "fresh"), 0600u);
    // No temporary file is left beside them.
    EXPECT_EQ(FilesIn(folder), 4);
    EXPECT_EQ(FilesIn(folder + "real"), 1);
}

TEST(AtomicFile, AFailedSaveLeavesTheOriginalWholeAndNoTemporary)
{
    const std::string folder = MakeScratchFolder("atomic-fail");
    const std::string path = folder + "project.vqx";
    std::ofstream(path) << "original";

    // The disk refuses the data: a file size limit makes the write fail.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(100000, 'b');
    const bool written = WriteFileAtomically(path, big.data(), big.size());
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(path), "original");

    // A save given up half-way, and a target that is a folder.
    {
        AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Write("half", 4));
    }
    EXPECT_EQ(Read(path), "original");
    fs::create_directory(folder + "taken");
    EXPECT_FALSE(WriteFileAtomically(folder + "taken", "x", 1));
    EXPECT_FALSE(WriteFileAtomically(folder + "missing/file", "x", 1));
    EXPECT_EQ(FilesIn(folder), 2);
}

TEST(AtomicFile, LeftoversOfACrashedSaveAreRemovedButNotThoseOfASaveStillGoing)
{
    const std::string folder = MakeScratchFolder("atomic-stale");
    const std::string path = folder + "settings.ini";
    std::ofstream(path) << "whole";
    // A crash between writing and renaming: the child dies holding its temporary file.
    const pid_t child = fork();
    if (child == 0) {
        auto* writer = new AtomicFileWriter(path);
        (void)writer->Write("cut", 3);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(FilesIn(folder), 2);
    EXPECT_EQ(Read(path), "whole");

    AtomicFileWriter running(path); // a save of this process, still going
    ASSERT_TRUE(running.Write("next", 4));
    EXPECT_EQ(RemoveStaleTemporaries(path), 1);
    EXPECT_EQ(FilesIn(folder), 2); // the file and the running save's temporary
    ASSERT_TRUE(running.Commit());
    EXPECT_EQ(Read(path), "next");
    EXPECT_EQ(FilesIn(folder), 1);
}
