// Times what a user with a big album waits for in the Theme and Publish steps: from showing the
// Theme step to a playing preview movie, until every preview photo is rendered, entering the
// Publish step, a publish right after the preview, a second one of the unchanged album and one
// without any render kept. Each phase also gives the longest time the GUI thread's event loop did
// not run (a 10 ms timer's longest gap). Run by bench/preview_album.sh.
//
// Usage: bench_preview_album_run PHOTO_FOLDER
// BENCH_SHOT=file.png takes a screenshot of the playing preview; BENCH_PLAYING_ONLY=1 ends there.
// Prints "<phase> <ms> stall <ms>" per phase and "rss <phase> <VmRSS kB>" after each publish.
#include "StepPages.h"

#include "app/core/AppData.h"
#include "platform/imaging/ImageObj.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "support/FakeUIServices.h"
#include "support/ProgramTestRun.h"
#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/UIRegistry.h"
#if __has_include("theme/output/PreviewImageRender.h")
#include "platform/imaging/RenderCache.h"
#include "theme/output/PreviewImageRender.h"
#define VI_BENCH_REST 1
#endif

#include <wx/image.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 3600000;

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// The longest gap between two ticks of a 10 ms timer since the last Reset.
class StallWatch : public wxTimer {
public:
    StallWatch() { Start(10); }
    void Notify() override
    {
        const double now = NowMs();
        longest = std::max(longest, now - last);
        last = now;
    }
    void Reset()
    {
        last = NowMs();
        longest = 0;
    }
    double last = NowMs();
    double longest = 0;
};

template <class T>
bool IsShowingModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return true;
    return false;
}

class PublishCloser : public wxTimer {
public:
    PublishCloser() { Start(50); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDlgPublishRunAdvanced*>(window);
                dialog && dialog->IsModal() && dialog->GetOkPage()->IsShown()) {
                finished = true;
                dialog->EndModal(wxID_OK);
            }
    }
    bool finished = false;
};

bool MoviePlaying(CDialogStepThemeNewRightPanel* panel)
{
    CShockwaveFlash* player = panel->GetPlayer();
    return player && player->IsShown() && player->GetReadyState() == CShockwaveFlash::READY_LOADED &&
           player->IsPlaying();
}

void Report(const char* phase, double start, StallWatch& stalls)
{
    std::printf("%s %.0f stall %.0f\n", phase, NowMs() - start, stalls.longest);
    std::fflush(stdout);
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    return false;
}

bool Run(const std::string& folder)
{
    FakeUIServices ui;
    CMarquillDialog* main = programtest::MainWindow();
    std::vector<std::string> photos;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jpg")
            photos.push_back(entry.path().string());
    std::sort(photos.begin(), photos.end());
    CAppData* data = GetAppData();
    for (const std::string& photo : photos)
        data->AddPhoto(data->CreatePhotoNode(photo));
    if (photos.empty())
        return Fail("no photos");
    data->SetThemeMode(1);
    std::printf("photos %zu\n", photos.size());
    StallWatch stalls;
    programtest::Pump(500);

    stalls.Reset();
    double start = NowMs();
    main->ShowThemeStep();
    auto* panel = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
    if (!panel || !programtest::PumpUntil([panel] { return MoviePlaying(panel); }, kWaitMs))
        return Fail("the preview did not play");
    Report("theme-to-playing", start, stalls);
    if (const char* shot = std::getenv("BENCH_SHOT")) {
        // The preview a few seconds on, while the rest of its photos still render.
        programtest::Pump(std::getenv("BENCH_SHOT_MS") ? std::atoi(std::getenv("BENCH_SHOT_MS")) : 4000);
        const std::string command = std::string("import -window root '") + shot + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "bench: no screenshot\n");
    }
    if (std::getenv("BENCH_PLAYING_ONLY"))
        return true;
#ifdef VI_BENCH_REST
    if (!programtest::PumpUntil([] { return !PreviewImageRender().GetProgress().running; }, kWaitMs))
        return Fail("the preview's photos did not render");
#endif
    Report("theme-to-all-rendered", start, stalls);

    stalls.Reset();
    start = NowMs();
    main->ShowPublishStep();
    Report("publish-step-call", start, stalls);
    programtest::Pump(1000);
    auto* publish = dynamic_cast<CDlgPublish*>(LookupUIWindow("CDlgPublish"));
    if (!publish)
        return Fail("no publish page");
    const char* phases[] = {"publish-after-preview", "publish-unchanged", "publish-nothing-kept"};
    for (const char* phase : phases) {
#ifdef VI_BENCH_REST
        if (std::string(phase) == "publish-nothing-kept")
            CRenderCache::Sweep();
#endif
        stalls.Reset();
        start = NowMs();
        PublishCloser closer;
        ui.messageBoxAnswers = {UIServices::IDYES, UIServices::IDYES};
        publish->OnPublishNow();
        if (!programtest::PumpUntil([&closer] { return closer.finished && !IsShowingModal<CDlgPublishRunAdvanced>(); },
                                    kWaitMs))
            return Fail("the publish did not end");
        Report(phase, start, stalls);
        programtest::Pump(1000);
        std::printf("rss %s %ld\n", phase, StatusKb("VmRSS"));
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PHOTO_FOLDER\n", argv[0]);
        return 2;
    }
    wxImage::AddHandler(new wxJPEGHandler);
    RegisterStepPages();
    if (!programtest::StartProgram("vuvedizarazide"))
        return 1;
    const bool ok = Run(argv[1]);
    programtest::StopProgram();
    return ok ? 0 : 1;
}
