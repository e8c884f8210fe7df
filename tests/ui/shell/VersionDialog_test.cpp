/*
 * Opens the real version dialog over the shared main window and checks its text and link for each
 * kind of server answer, closing it in the middle of a check, and where the downloaded copy is to
 * go. An environment variable leads the program to a local server while a test runs. The check
 * reports back through the event queue, so the tests pump until the dialog or the checker reaches
 * the expected state.
 */
#include "LocalHttpServer.h"
#include "ShellTestEnvironment.h"

#include "ui/shell/MarquillDialog.h"
#include "support/TestPaths.h"
#include "ui/shell/NewVersionDialog.h"
#include "ui/shell/ShellLinks.h"
#include "ui/shell_core/VersionCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace shelltest;

namespace {

// Points the program at a server for the length of a test.
class ServerOverride {
public:
    explicit ServerOverride(const std::string& base) { setenv("VUVEDIZARAZIDE_SERVER", base.c_str(), 1); }
    // Goes back to the address the test environment sets, where nothing answers, and not to the
    // value found on construction, so overrides cannot be nested.
    ~ServerOverride() { setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1); }
};

std::string Base(const LocalHttpServer& server)
{
    return "http://127.0.0.1:" + std::to_string(server.Port());
}

} // namespace

TEST(VersionDialog, ShowsEachOutcome)
{
    const ProgramVersion own = GetProgramVersion();
    // The expected texts are built from the program's own version, so they hold when it changes.
    // The minor number is shown with two digits: an own number of 204 makes the server offer 205,
    // shown as 2.05, while 209 leads to 210, shown as 2.10.
    const unsigned ownNumber = ComparableVersion(own);
    struct Case {
        int status;
        std::string body;
        std::string expected;
        bool link;
    } cases[] = {
        {200, "[Gerneral]\nversion=" + std::to_string(ownNumber + 1) + "\nbuild=7\n",
         "A new version is available.\nVersion:" + std::to_string((ownNumber + 1) / 100) + "." +
             (((ownNumber + 1) % 100) < 10 ? "0" : "") + std::to_string((ownNumber + 1) % 100) + "\nBuild:7",
         true},
        {200, "[Gerneral]\nversion=" + std::to_string(ownNumber) + "\nbuild=" + std::to_string(own.build) + "\n",
         "Congratulations! You are currently running the latest version.", false},
        {200, "", "Congratulations!", false},
        {404, "not here", "Error while getting version information from", false},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.status, c.body);
        ServerOverride override(Base(server));
        auto* dialog = new CNewVersionDialog(MainWindow());
        dialog->Show();
        dialog->StartCheck();
        EXPECT_NE(dialog->GetStatusText().find("Checking new version of"), std::string::npos);
        // The status text contains "Checking" until an outcome replaces it, so its absence marks
        // the end of the check.
        ASSERT_TRUE(PumpUntil([&] { return dialog->GetStatusText().find("Checking") == std::string::npos; })) << c.body;
        EXPECT_NE(dialog->GetStatusText().find(c.expected), std::string::npos)
            << dialog->GetStatusText() << "\nexpected " << c.expected;
        EXPECT_EQ(dialog->IsLinkShown(), c.link);
        dialog->Destroy();
        // Lets the dialog be deleted while its server still exists, before the next case opens
        // another one.
        Pump();
    }
}

TEST(VersionDialog, ClosingDuringASlowReplyLeavesNothingBehind)
{
    // The reply would come only after the longest wait a test allows: a close that waited for
    // it would be seen.
    LocalHttpServer server(200, "[Gerneral]\nversion=9999\n", kEventWaitMs);
    ServerOverride override(Base(server));
    auto* dialog = new CNewVersionDialog(MainWindow());
    dialog->Show();
    dialog->StartCheck();
    // Closing only after the request has arrived makes sure that the check is really under way.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests() > 0; }));
    dialog->Destroy();
    // The checker is reached through a global function and not through the dialog, so it can still
    // be asked after the dialog has been told to go.
    EXPECT_TRUE(PumpUntil([] { return !GetVersionChecker().IsRunning(); }));
    EXPECT_EQ(server.Replies(), 0);
    // The main window, still open, never hears of the abandoned check.
    Pump(200);
    EXPECT_EQ(MainWindow()->IsShown(), true);
}

TEST(VersionDialog, TheDownloadedCopyGoesToTheCacheFolderOrAPrivateOne)
{
    const std::string cache = std::getenv("XDG_CACHE_HOME");
    EXPECT_EQ(MakeVersionCheckRequest().filePath, cache + "/Quenmark/VuvedIzarazide/version.ini");
    // A cache folder that cannot be made: the check's own private folder, never a shared name.
    const std::string blocked = MakeScratchFolder("version_cache") + "file";
    // A regular file now has the name of the cache folder, so no folder can be created below it.
    std::ofstream(blocked) << "not a folder";
    setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
    const std::string path = MakeVersionCheckRequest().filePath;
    // Put back before the check, so that a failure does not affect later tests.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    EXPECT_EQ(path, "");
}
