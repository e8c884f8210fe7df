/*
 * Runs the real application inside the test process: it prepares scratch folders and environment
 * variables, starts wxWidgets by hand and keeps an event loop of its own instead of entering the
 * application's main loop. Events are therefore handled only while a test calls Pump or PumpUntil.
 * The order matters both ways: variables, toolkit, loop and then application start-up, and on the
 * way down the window, the application's exit, the loop and the toolkit.
 */
#include "ShellTestEnvironment.h"

#include "support/TestPaths.h"
#include "ui/MarquillDialog.h"
#include "ui/SlideshowApp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/debug.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace shelltest {
namespace {

std::string g_data;
std::string g_home;
// Exists only between wxEntryStart and wxEntryCleanup. Pump uses it without a null check, so it
// may be called only in that span.
wxEventLoop* g_loop = nullptr;

class ShellEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        g_home = MakeScratchFolder("shell_home");
        for (const char* folder : {"config", "cache", "data", "documents"})
            std::filesystem::create_directories(g_home + folder);
        setenv("HOME", g_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (g_home + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (g_home + "cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (g_home + "data").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (g_home + "documents").c_str(), 1);
        // Nothing answers here, so the start-up check fails quietly without the network.
        setenv("VUVEDIZARAZIDE_SERVER", "http://127.0.0.1:9", 1);

        // Has to be read before the variable is pointed at the scratch copy below.
        const char* shipped = std::getenv("VUVEDIZARAZIDE_DATA");
        g_data = MakeScratchFolder("shell_data");
        for (const char* folder : {"qxw_lang", "UI", "help"})
            std::filesystem::copy(std::string(shipped ? shipped : VI_BINARY_DIR "/bin") + "/" + folder,
                                  g_data + folder, std::filesystem::copy_options::recursive);
        std::ofstream(g_data + "qxw_lang/lang_tst.ini")
            << "[General]\nLanguage=Testish\n"
               "[MENU]\nitem_1=&Akte\n32771=&Neues Projekt\\tCtrl+N\n32797=&Einstellungen...\n"
               "[DIALOG_IDD_242]\n1087=Pruefen\n24212=Ausgabeordner:\n"
               "[STRING]\n57584=Zum Beginnen auf Hinzufuegen klicken.\n"
               "[DIALOG_IDD_353]\ntitle=Einstellungen\n";
        setenv("VUVEDIZARAZIDE_DATA", g_data.c_str(), 1);
        setenv("LANG", "en_US.UTF-8", 1);

        // A toolkit assertion fails the test instead of opening a dialog that nobody closes.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                              const wxString& message) {
            ADD_FAILURE() << "wx assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                          << file.utf8_string() << ":" << line << ") " << message.utf8_string();
        });
        // Static, so the arguments stay valid after SetUp returns. The array ends in a null
        // pointer as the one given to main does.
        static int argc = 1;
        static char name[] = "ui_shell_gui_tests";
        static char* argv[] = {name, nullptr};
        // Set before wxEntryStart, which would otherwise create an application object itself.
        // wxWidgets owns the object from here and deletes it in wxEntryCleanup.
        wxApp::SetInstance(new CSlideshowApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        g_loop = new wxEventLoop;
        // The loop is made active before the application starts, so code that asks for the active
        // loop during start-up finds one.
        wxEventLoopBase::SetActive(g_loop);
        ASSERT_TRUE(wxTheApp->CallOnInit());
        Pump(300);
    }

    void TearDown() override
    {
        if (CMarquillDialog* main = MainWindow())
            main->Destroy();
        // Destroy only marks the window for deletion. Pumping deletes it while the application is
        // still whole.
        Pump(100);
        wxTheApp->OnExit();
        // Withdrawn before the delete, so the toolkit keeps no pointer to a loop that is gone.
        wxEventLoopBase::SetActive(nullptr);
        delete g_loop;
        wxEntryCleanup();
    }
};

const auto* g_environment = testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace

// Null while there is no application object or when the application has no main window, which is
// why TearDown tests the result.
CMarquillDialog* MainWindow()
{
    CSlideshowApp* app = CSlideshowApp::Get();
    return app ? app->GetMainDialog() : nullptr;
}

std::string DataFolder()
{
    return g_data;
}

std::string ConfigFolder()
{
    return g_home + "config/";
}

// Goes round at least once, even for 0 milliseconds. The total can exceed the given time, because
// the clock is read only between rounds.
void Pump(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        // Dispatch waits for an event when none is there, so it is called only while something is
        // pending.
        while (g_loop->Pending())
            g_loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle(); // windows closed with Destroy go here
        // The short sleep gives other threads time to work and keeps the loop from using a whole
        // processor.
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
    // Asks once more after the deadline, so a condition met during the last pump still counts.
    // With a timeout of 0 this is the only check.
    return done();
}

} // namespace shelltest
