/*
 * Runs the version check without any window: a local server supplies the reply, a recording target
 * stands where the window would be, and the tests compare the posted message, its numbers and the
 * file left on disk. Most tests call VersionCheckThread or DownloadUrlToFile directly, so the work
 * is finished when the call returns; one uses CVersionChecker to cancel a check in progress. The
 * notify target is shared by the whole process, so it is set before a check and cleared
 * afterwards.
 */
#include "LocalHttpServer.h"

#include "platform/core/RecordingMessageTarget.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"
#include "ui/shell_core/VersionCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Binary mode keeps "\r\n" as sent, so the copy can be compared byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder has to end in a separator, because the file name is appended directly.
VersionCheckRequest MakeRequest(const std::string& url, const std::string& folder, ProgramVersion version)
{
    VersionCheckRequest request;
    request.version = version;
    request.url = url;
    request.filePath = folder + "version.ini";
    // The first %s takes the product name, as the 404 test confirms with "from Product", and the
    // second takes the reason.
    request.failureFormat = "Error while getting version information from %s due to the following "
                            "reason:\n%sPlease make sure your internet connection is working.";
    request.productName = "Product";
    return request;
}

// The zeros remain when no message arrived, so a test comparing against a real message number
// fails.
struct Outcome {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::string error;
};

// Sets the target, runs the check on the calling thread and clears the same target, so nothing is
// left registered for the next test. Exactly one message is expected for each check, whether it
// succeeds or fails.
Outcome RunCheck(const VersionCheckRequest& request)
{
    auto target = std::make_shared<RecordingMessageTarget>();
    SetVersionCheckNotify(target);
    VersionCheckThread(request);
    ClearVersionCheckNotify(target.get());
    const auto messages = target->Messages();
    EXPECT_EQ(messages.size(), 1u);
    Outcome outcome;
    if (messages.empty())
        return outcome;
    outcome = {messages[0].message, messages[0].wParam, messages[0].lParam, {}};
    if (outcome.message == WM_VERSION_CHECK_FAILED) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, so a wrong payload is reported as a failed expectation.
        const auto* text = std::any_cast<std::string>(&messages[0].payload);
        EXPECT_TRUE(text);
        outcome.error = text ? *text : std::string();
    }
    return outcome;
}

} // namespace

TEST(VersionCheck, ComparesReleaseNumberThenBuild)
{
    // The file holds major times 100 plus minor, so 2.1 compares as 201 and 2.16 as 216. The build
    // matters only when these are equal: 215 with build 99 is still older than 2.16 build 0.
    struct Case {
        ProgramVersion program;
        unsigned fileVersion, fileBuild;
        bool newer;
    } cases[] = {
        {{2, 1, 5}, 216, 0, true},    // 2.16 is newer than 2.1
        {{2, 1, 5}, 201, 5, false},   // same release and build
        {{2, 1, 5}, 201, 6, true},    // same release, later build
        {{2, 16, 0}, 215, 99, false}, // two-digit minors compare as such
        {{2, 16, 0}, 217, 0, true},   {{3, 0, 0}, 216, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.fileVersion, c.fileBuild, c.program), c.newer)
            << c.program.major << "." << c.program.minor << "." << c.program.build << " vs " << c.fileVersion << "/"
            << c.fileBuild;
}

TEST(VersionCheck, ServerAnswersDecideTheMessage)
{
    const ProgramVersion program{2, 1, 5};
    // The program's 2.1 build 5 compares as 201 and 5. Keys that are absent, or that stand under
    // another section, read as 0, so an empty answer counts as no new version and not as a
    // failure.
    struct Case {
        const char* body;
        unsigned message;
        std::uintptr_t version;
        std::intptr_t build;
    } cases[] = {
        {"[Gerneral]\r\nversion=216\r\nbuild=3\r\n", WM_NEW_VERSION_FOUND, 216, 3},
        {"[Gerneral]\nversion=201\nbuild=5\n", WM_NO_NEW_VERSION, 201, 5},
        {"[Gerneral]\nversion=150\n", WM_NO_NEW_VERSION, 150, 0},
        {"", WM_NO_NEW_VERSION, 0, 0},
        {"[General]\nversion=999\n", WM_NO_NEW_VERSION, 0, 0}, // only the historic section name counts
    };
    for (const Case& c : cases) {
        LocalHttpServer server(200, c.body);
        const std::string folder = MakeScratchFolder("version");
        const Outcome outcome = RunCheck(MakeRequest(server.Url("/vuvedizarazide_version.ini"), folder, program));
        EXPECT_EQ(outcome.message, c.message) << c.body;
        EXPECT_EQ(outcome.wParam, c.version) << c.body;
        EXPECT_EQ(outcome.lParam, c.build) << c.body;
        EXPECT_EQ(ReadFile(folder + "version.ini"), c.body);
    }
}

TEST(VersionCheck, ErrorPageAndClosedPortAreFailures)
{
    const ProgramVersion program{1, 0, 0};
    {
        // The body is a valid version file, equal to the program's own 1.0, so it would give "no
        // new version" if it were read. Only the status can make this a failure.
        LocalHttpServer server(404, "[Gerneral]\nversion=100\n");
        const std::string folder = MakeScratchFolder("version404");
        const Outcome outcome = RunCheck(MakeRequest(server.Url("/missing.ini"), folder, program));
        EXPECT_EQ(outcome.message, WM_VERSION_CHECK_FAILED);
        EXPECT_NE(outcome.error.find("404"), std::string::npos) << outcome.error;
        EXPECT_EQ(outcome.error.rfind("Error while getting version information from Product", 0), 0u);
        // A failed download leaves no file behind that a later read could take for an answer.
        EXPECT_FALSE(std::ifstream(folder + "version.ini").good());
    }
    {
        const std::string folder = MakeScratchFolder("versionclosed");
        const std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/v.ini";
        const Outcome outcome = RunCheck(MakeRequest(url, folder, program));
        EXPECT_EQ(outcome.message, WM_VERSION_CHECK_FAILED);
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST(VersionCheck, FailedDownloadKeepsThePreviousCopy)
{
    const std::string folder = MakeScratchFolder("versionkeep");
    std::ofstream(folder + "version.ini") << "[Gerneral]\nversion=300\n";
    LocalHttpServer server(500, "oops");
    // The function returns the error text, and an empty string means success.
    EXPECT_FALSE(DownloadUrlToFile(server.Url("/v.ini"), folder + "version.ini").empty());
    EXPECT_EQ(ReadFile(folder + "version.ini"), "[Gerneral]\nversion=300\n");
}

TEST(VersionCheck, WithoutAFolderTheCopyGoesToAPrivateFolderThatIsRemoved)
{
    // Another user's file at the name a shared temporary folder would suggest, and a link there.
    const std::string shared = MakeScratchFolder("versionshared");
    std::ofstream(shared + "version.ini") << "[Gerneral]\nversion=9999\n";
    const std::string victim = MakeScratchFolder("versionvictim") + "victim.txt";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, shared + "version.ini.part");
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", shared.c_str(), 1);

    LocalHttpServer server(200, "[Gerneral]\nversion=100\nbuild=3\n");
    VersionCheckRequest request = MakeRequest(server.Url("/v.ini"), shared, {1, 0, 0});
    // An empty path makes the check pick its own folder, and TMPDIR now leads to the folder with
    // the planted entries.
    request.filePath.clear();
    const Outcome outcome = RunCheck(request);
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");

    // The server's answer counts, not the planted file, and nothing was written through the link.
    EXPECT_EQ(outcome.message, WM_NEW_VERSION_FOUND);
    // The release equals the program's 1.0, so it is build 3 against build 0 that makes this a new
    // version. The planted 9999 would show up here if it had been read.
    EXPECT_EQ(outcome.wParam, 100u);
    EXPECT_EQ(outcome.lParam, 3);
    EXPECT_EQ(ReadFile(shared + "version.ini"), "[Gerneral]\nversion=9999\n");
    EXPECT_EQ(ReadFile(victim), "keep");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(shared))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the two planted entries may remain, so the private folder must be gone as well.
    EXPECT_EQ(left, (std::vector<std::string>{"version.ini", "version.ini.part"}));
}

TEST(VersionCheck, ADownloadReplacesTheFileWholeAndClearsLeftovers)
{
    const std::string folder = MakeScratchFolder("versionstale");
    // A download cut short by a crash, and a file of the user's that only looks alike.
    std::ofstream(folder + "version.ini.tmp-0123456789ab") << "half";
    // Differs from the leftover above only in what follows "tmp-", which must be enough to keep it
    // from being deleted.
    std::ofstream(folder + "version.ini.tmp-mine") << "mine";
    LocalHttpServer server(200, "[Gerneral]\nversion=100\n");
    EXPECT_EQ(DownloadUrlToFile(server.Url("/v.ini"), folder + "version.ini"), "");
    EXPECT_EQ(ReadFile(folder + "version.ini"), "[Gerneral]\nversion=100\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "version.ini.tmp-0123456789ab"));
    EXPECT_EQ(ReadFile(folder + "version.ini.tmp-mine"), "mine");
}

TEST(VersionCheck, ClosingTheWindowEarlyDropsTheSlowResult)
{
    // The reply would come only after the longest wait a test allows: a cancel that waited
    // for it would be seen.
    LocalHttpServer server(200, "[Gerneral]\nversion=999\n", kEventWaitMs);
    const std::string folder = MakeScratchFolder("versionslow");
    auto target = std::make_shared<RecordingMessageTarget>();
    SetVersionCheckNotify(target);
    CVersionChecker checker;
    checker.Start(MakeRequest(server.Url("/v.ini"), folder, {1, 0, 0}));
    // Waits until the request has reached the server, so the cancel below hits a check that is
    // waiting for its reply and not one that has yet to start.
    while (server.Requests() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The target goes first, so a result that arrives while the check is being cancelled has
    // nowhere to go.
    ClearVersionCheckNotify(target.get());
    checker.Cancel();
    // No reply sent yet shows that Cancel returned before the delayed answer was due.
    EXPECT_EQ(server.Replies(), 0);
    EXPECT_FALSE(checker.IsRunning());
    EXPECT_TRUE(target->Messages().empty());
}

TEST(VersionCheck, ResultWithoutWindowIsDropped)
{
    LocalHttpServer server(200, "[Gerneral]\nversion=999\n");
    auto stale = std::make_shared<RecordingMessageTarget>();
    auto current = std::make_shared<RecordingMessageTarget>();
    SetVersionCheckNotify(current);
    ClearVersionCheckNotify(stale.get()); // a window that no longer owns the check clears nothing
    VersionCheckThread(MakeRequest(server.Url("/v.ini"), MakeScratchFolder("versionnone"), {1, 0, 0}));
    // The message arrives, which shows that clearing with the stale target left the current one
    // registered.
    EXPECT_EQ(current->MessagesOf(WM_NEW_VERSION_FOUND).size(), 1u);
    ClearVersionCheckNotify(current.get());
    VersionCheckThread(MakeRequest(server.Url("/v.ini"), MakeScratchFolder("versionnone"), {1, 0, 0}));
    // Still the one message from the first check: the second ran to its end with no target
    // registered and posted nothing.
    EXPECT_EQ(current->Messages().size(), 1u);
}
