#include "ExplorerTestEnvironment.h"

#include "support/TestPaths.h"
#include "platform/imaging/VipsStartup.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A failed toolkit assertion is a test failure, not a dialog waiting for a click.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << " (" << file.utf8_string()
                  << ":" << line << ") " << msg.utf8_string();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Settings and the user's folders live in a scratch home for the whole run.
        const std::string home = MakeScratchFolder("explorer-home");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + ".cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + ".local/share").c_str(), 1);
        wxSetAssertHandler(FailOnAssert);
        static int argc = 1;
        static char name[] = "explorer_ui_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new TestApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        // As the program does: the image library starts here, on the GUI thread, before any
        // worker could start it while the toolkit reads the environment.
        ASSERT_TRUE(EnsureVipsStarted());
    }
    void TearDown() override { wxEntryCleanup(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

void PumpEvents()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

void WaitMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool MakePicture(const std::string& path, int width, int height)
{
    const std::string command = "vips black '" + path + "' " + std::to_string(width) + " " + std::to_string(height) +
                                " --bands 3 >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
