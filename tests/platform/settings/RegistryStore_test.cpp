/*
 * Checks that settings written through CRegistryStore come back from its text file as they were,
 * and that unusable files and values are refused. A small record exchanges three keyed fields with
 * the store. Most tests save or plant a file and then load it through a newly made store, so the
 * values have to come from disk. One test calls the exchange methods directly between BeginRead
 * and EndRead, and the last one kills a child process during its saves and inspects what is left.
 */
#include "platform/core/PersistRecord.h"
#include "platform/settings/RegistryStore.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

// The text default doubles as a marker: the tests store other texts, so "default" after a load
// means that the field was not filled.
class Sample : public CPersistRecord {
public:
    std::string text = "default";
    int number = -1;
    unsigned count = 7;

    bool Exchange(bool continueOnError, CPersistStore* store, bool save, bool) override
    {
        bool ok = true;
        // With continueOnError a failed exchange counts as passed, so the remaining keys are still
        // tried and the result stays true. Without it the first failure ends the exchange with
        // false.
        const auto step = [&](bool moved) {
            ok = ok && (moved || continueOnError);
            return moved || continueOnError;
        };
        if (!step(store->ExchangeString("Text", text, save)))
            return false;
        if (!step(store->ExchangeInt("Number", number, save)))
            return false;
        step(store->ExchangeUInt("Count", count, save));
        return ok;
    }
};

TEST(RegistryStore, RoundTripKeepsHardTextsAndOtherValues)
{
    // Nothing here creates sub/dir, so the save has to make the missing folders itself.
    const std::string path = MakeScratchFolder("store") + "sub/dir/settings.ini";
    // Leading blanks, a line break, quotes, a backslash and comment signs would be lost or misread
    // in a bare key=value line. The last two bytes are one UTF-8 character.
    const std::string hard = "  lead = and \"quotes\" \\ back\nslash; #not comment [x]  \xC3\xA9";
    {
        CRegistryStore store(path);
        Sample s;
        s.text = hard;
        // Written as a subtraction because 2147483648 does not fit an int literal.
        s.number = -2147483647 - 1;
        s.count = 4294967295u;
        ASSERT_TRUE(s.Save(store));
    }
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask 0077 picks the permission bits of group and others.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "settings are private to the user";

    Sample read;
    CRegistryStore store(path);
    ASSERT_TRUE(read.Load(store));
    EXPECT_EQ(read.text, hard);
    EXPECT_EQ(read.number, -2147483647 - 1);
    EXPECT_EQ(read.count, 4294967295u);

    // A child group and a single value share the file without disturbing each other.
    auto child = store.CreateChild("Recent");
    Sample inChild;
    inChild.text = "child";
    ASSERT_TRUE(inChild.Save(*child));
    Sample again;
    ASSERT_TRUE(again.Load(store));
    EXPECT_EQ(again.text, hard);
    Sample childRead;
    ASSERT_TRUE(childRead.Load(*store.CreateChild("Recent")));
    EXPECT_EQ(childRead.text, "child");
}

// Texts that look like environment variables are folder and link texts like any other: they
// come back as they were stored, never with a variable's value in their place.
TEST(RegistryStore, VariableLikeTextsAreKeptAsTheyAre)
{
    const std::string path = MakeScratchFolder("store_vars") + "settings.ini";
    for (const std::string text :
         {"/photos/$HOME/trip", "http://example.org/?id=${USER}&x=1", "100%PATH% sure", "$", "\\$HOME"}) {
        {
            CRegistryStore store(path);
            Sample s;
            s.text = text;
            ASSERT_TRUE(s.Save(store));
        }
        CRegistryStore store(path);
        Sample read;
        ASSERT_TRUE(read.Load(store));
        EXPECT_EQ(read.text, text);
    }
}

TEST(RegistryStore, BadValuesFailToReadAndKeepTheField)
{
    const std::string path = MakeScratchFolder("store_bad") + "settings.ini";
    // Each text is stored under both keys. 2147483648 is one past the largest int but fits an
    // unsigned, 4294967296 is one past the largest unsigned, and -5 fits only the int.
    struct {
        const char* stored;
        bool intReads;
        bool uintReads;
    } cases[] = {
        {"12", true, true},
        {"-5", true, false},
        {"4294967296", false, false},
        {"2147483648", false, true},
        {"99999999999999999999999", false, false},
        {"12abc", false, false},
        {"", false, false},
        {"0x10", false, false},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the store is made.
        std::ofstream(path) << "Number=" << c.stored << "\nCount=" << c.stored << "\n";
        CRegistryStore store(path);
        ASSERT_TRUE(store.BeginRead());
        int number = 42;
        unsigned count = 42;
        EXPECT_EQ(store.ExchangeInt("Number", number, false), c.intReads) << c.stored;
        EXPECT_EQ(store.ExchangeUInt("Count", count, false), c.uintReads) << c.stored;
        if (!c.intReads) {
            EXPECT_EQ(number, 42);
        }
        if (!c.uintReads) {
            EXPECT_EQ(count, 42u);
        }
        store.EndRead();
    }
}

TEST(RegistryStore, MissingOrUnusableFiles)
{
    const std::string folder = MakeScratchFolder("store_missing");
    Sample s;
    CRegistryStore missing(folder + "none.ini");
    EXPECT_FALSE(s.Load(missing));
    EXPECT_EQ(s.text, "default");

    CRegistryStore isFolder(folder);
    EXPECT_FALSE(s.Load(isFolder));

    // A regular file stands where a folder is needed, so the save cannot create its path.
    std::ofstream(folder + "blocker") << "x";
    CRegistryStore blocked(folder + "blocker/settings.ini");
    EXPECT_FALSE(s.Save(blocked)) << "a failed save is reported";

    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 131) & 0xFF);
    std::ofstream(folder + "garbage.ini", std::ios::binary) << garbage << "\nNumber=5\n";
    CRegistryStore corrupt(folder + "garbage.ini");
    Sample fromGarbage;
    // Unparsable content does not fail the load; fields without a readable entry keep their
    // defaults.
    EXPECT_TRUE(fromGarbage.Load(corrupt));
    EXPECT_EQ(fromGarbage.text, "default");
    EXPECT_EQ(fromGarbage.count, 7u);
}

} // namespace

TEST(RegistryStore, AKillDuringASaveAlwaysLeavesAWholeSettingsFile)
{
    const std::string folder = MakeScratchFolder("store-kill");
    const std::string path = folder + "settings.ini";
    Sample first;
    first.text = std::string(20000, 'a'); // large enough that a save takes a moment
    {
        CRegistryStore store(path);
        ASSERT_TRUE(first.Save(store));
    }
    // The wait runs from 1000 to 20999 microseconds: round 1 waits 8919, round 3 waits 4757.
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner.
            for (int i = 0;; ++i) {
                Sample sample;
                // One repeated letter from 'b' to 'u': a mix of two saves would show a second
                // letter, a cut one a shorter text.
                sample.text = std::string(20000, char('b' + i % 20));
                sample.count = unsigned(i);
                CRegistryStore store(path);
                (void)sample.Save(store); // saves until killed: only the file left behind counts
            }
        }
        // Kills at a different point of the save each round.
        usleep(useconds_t(1000 + (round * 7919) % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so no writer is active during the load below.
        waitpid(child, &status, 0);

        Sample read;
        CRegistryStore store(path);
        ASSERT_TRUE(read.Load(store)) << "round " << round;
        ASSERT_EQ(read.text.size(), 20000u) << "round " << round;
        ASSERT_EQ(read.text.find_first_not_of(read.text[0]), std::string::npos) << "round " << round;
    }
    // Loading removed what the killed saves left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}
