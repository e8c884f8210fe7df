/*
 * Brings the whole program up once for a test binary and takes it down at the end, without
 * entering wx's main loop. The event loop made here is turned by hand through Pump, and PumpUntil
 * builds on that. Both need the loop, so they work only between the set-up and the tear-down.
 */
#include "PhotosTestEnvironment.h"

#include "photos/PhotoPages.h"
#include "support/TestPaths.h"
#include "ui/MarquillDialog.h"
#include "ui/SlideshowApp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace photostest {
namespace {

std::string g_data;
wxEventLoop* g_loop = nullptr;

class PhotosEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const std::string home = MakeScratchFolder("photos_home");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(home + folder);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "documents").c_str(), 1);
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);
        const char* shipped = std::getenv("VUVEDIZARAZIDE_DATA");
        // The program runs on a copy of these two folders, so a test can change files under
        // DataFolder and leave the shipped ones alone.
        g_data = MakeScratchFolder("photos_data");
        for (const char* folder : {"qxw_lang", "UI"})
            std::filesystem::copy(std::string(shipped ? shipped : VI_BINARY_DIR "/bin") + "/" + folder,
                                  g_data + folder, std::filesystem::copy_options::recursive);
        setenv("VUVEDIZARAZIDE_DATA", g_data.c_str(), 1);

        // Turns a wx assertion into a test failure instead of a dialog that would wait for a
        // click.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                              const wxString& message) {
            ADD_FAILURE() << "wx assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                          << file.utf8_string() << ":" << line << ") " << message.utf8_string();
        });
        RegisterPhotoPages();
        static int argc = 1;
        static char name[] = "photos_ui_tests";
        static char* argv[] = {name, nullptr};
        // Set before wxEntryStart, which would otherwise create an application object of its own.
        wxApp::SetInstance(new CSlideshowApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        g_loop = new wxEventLoop;
        wxEventLoopBase::SetActive(g_loop);
        ASSERT_TRUE(wxTheApp->CallOnInit());
        Pump(300);
    }

    void TearDown() override
    {
        if (CMarquillDialog* main = MainWindow())
            main->Destroy();
        // Destroy is deferred, so the window is really deleted here, while the loop and the
        // application still exist.
        Pump(100);
        wxTheApp->OnExit();
        wxEventLoopBase::SetActive(nullptr);
        delete g_loop;
        wxEntryCleanup();
    }
};

const auto* g_environment = testing::AddGlobalTestEnvironment(new PhotosEnvironment);

} // namespace

CMarquillDialog* MainWindow()
{
    CSlideshowApp* app = CSlideshowApp::Get();
    return app ? app->GetMainDialog() : nullptr;
}

std::string DataFolder()
{
    return g_data;
}

// Runs at least one round, even for 0 milliseconds. Dispatch would block on an empty queue, hence
// the Pending check; idle processing also deletes windows waiting for destruction.
void Pump(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        while (g_loop->Pending())
            g_loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (done())
            return true;
        Pump(10);
    }
    // Asked once more, since the last Pump may have met the condition just as the time ran out.
    return done();
}

} // namespace photostest
