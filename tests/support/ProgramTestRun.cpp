/*
 * Runs the application inside the test process without the toolkit's own main loop. StartProgram
 * brings up wxWidgets and leaves an event loop active, the tests then drive it in slices through
 * Pump and PumpUntil, and StopProgram takes everything down. The loop pointer is shared by all of
 * them, set by StartProgram and cleared by StopProgram.
 */
#include "ProgramTestRun.h"

#include "WxAssert.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/SlideshowApp.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <thread>

namespace programtest {
namespace {
wxEventLoop* g_loop = nullptr;
}

bool StartProgram(const char* name)
{
    FailTestsOnWxAssert();
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    // The instance has to be in place before wxEntryStart, which otherwise creates an application
    // object itself.
    wxApp::SetInstance(new CSlideshowApp);
    if (!wxEntryStart(argc, argv))
        return false;
    g_loop = new wxEventLoop;
    wxEventLoopBase::SetActive(g_loop);
    if (!wxTheApp->CallOnInit())
        return false;
    Pump(300);
    return true;
}

void StopProgram()
{
    if (CMarquillDialog* main = MainWindow())
        main->Destroy();
    // Destroy only queues the window, so this idle time deletes it while the application still
    // exists.
    Pump(100);
    wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    delete g_loop;
    g_loop = nullptr;
    wxEntryCleanup();
}

CMarquillDialog* MainWindow()
{
    CSlideshowApp* app = CSlideshowApp::Get();
    return app ? app->GetMainDialog() : nullptr;
}

void Pump(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        while (g_loop && g_loop->Pending())
            g_loop->Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle(); // windows closed with Destroy go here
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
    // Asks once more, since the last Pump may have met the condition.
    return done();
}

} // namespace programtest
