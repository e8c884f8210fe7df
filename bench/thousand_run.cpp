// Drives the whole program the way a user with a big folder of photos does: the explorer opens
// the folder, Add Photos From Folder puts every photo on the storyboard, the Theme step builds
// its preview, and the album is published several times. Run by bench/thousand.sh, which gives
// it a fresh HOME and watches its windows with bench_repaint_probe.
//
// Usage: bench_thousand_run PHOTO_FOLDER [PUBLISHES]
// Prints "mark <monotonic ms> <phase>" when a phase starts and "rss <phase> <VmRSS kB> <VmHWM kB>"
// after each phase.
#include "StepPages.h"

#include "app/core/AppData.h"
#include "photos/ui/explorer/ExplorerBar.h"
#include "photos/ui/explorer/ExplorerFileListCtrl.h"
#include "platform/imaging/ImageObj.h"
#include "publish/ui/DlgPublish.h"
#include "publish/ui/DlgPublishOK.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "support/FakeUIServices.h"
#include "support/ProgramTestRun.h"
#include "theme/ui/DlgPreviewData.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/UIRegistry.h"

#include <wx/image.h>
#include <wx/timer.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

void Mark(const char* phase)
{
    std::printf("mark %.1f %s\n", NowMs(), phase);
    std::fflush(stdout);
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

void ReportRss(const char* phase)
{
    std::printf("rss %s %ld %ld\n", phase, StatusKb("VmRSS"), StatusKb("VmHWM"));
    std::fflush(stdout);
}

template <class T>
bool IsShowingModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return true;
    return false;
}

size_t PhotoCount()
{
    CImageObj* list = GetAppData()->GetImageObj();
    return list ? list->GetProjectPtrList().size() : 0;
}

// Notes that the preview's progress dialog has been shown; the dialog runs its own loop, so only
// a timer sees it.
class PreviewWatcher : public wxTimer {
public:
    PreviewWatcher() { Start(50); }
    void Notify() override
    {
        if (IsShowingModal<CDlgPreviewData>())
            seen = true;
    }
    bool seen = false;
};

// Ends the publish run dialog once it shows its success page, as the user closes it.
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

// With BENCH_STALL_STACKS set, the GUI thread's stack is written to stderr whenever its event
// loop has not run for 150 ms, every 100 ms while that lasts: where the window stops answering.
class StallSampler : public wxTimer {
public:
    StallSampler() : m_gui(pthread_self())
    {
        struct sigaction action {};
        action.sa_handler = [](int) {
            s_depth = backtrace(s_frames, kMaxFrames);
            s_taken = true;
        };
        sigaction(SIGUSR2, &action, nullptr);
        m_beat = NowMs();
        Start(20);
        m_watch = std::thread([this] { Watch(); });
    }
    ~StallSampler() override
    {
        m_stop = true;
        m_watch.join();
    }
    void Notify() override { m_beat = NowMs(); }

private:
    static constexpr int kMaxFrames = 64;
    static inline void* s_frames[kMaxFrames];
    static inline volatile sig_atomic_t s_depth = 0;
    static inline std::atomic<bool> s_taken{false};

    void Watch()
    {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const double stalled = NowMs() - m_beat;
            if (stalled < 150)
                continue;
            s_taken = false;
            pthread_kill(m_gui, SIGUSR2);
            for (int i = 0; i < 100 && !s_taken; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!s_taken)
                continue;
            std::fprintf(stderr, "stall %.0f ms at %.1f\n", stalled, NowMs());
            backtrace_symbols_fd(s_frames, s_depth, STDERR_FILENO);
        }
    }

    pthread_t m_gui;
    std::atomic<double> m_beat;
    std::atomic<bool> m_stop{false};
    std::thread m_watch;
};

bool Fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    return false;
}

bool Run(const std::string& folder, int publishes)
{
    FakeUIServices ui;
    std::unique_ptr<StallSampler> sampler;
    if (std::getenv("BENCH_STALL_STACKS"))
        sampler = std::make_unique<StallSampler>();
    CMarquillDialog* main = programtest::MainWindow();
    ReportRss("start");

    // The explorer shows the folder, as when the user picks it in the folder tree.
    Mark("explorer");
    auto* list = dynamic_cast<CExplorerFileListCtrl*>(LookupUIWindow("ExplorerFileListCtrl"));
    if (!list)
        return Fail("no explorer list");
    list->FillFromFolder(folder);
    if (auto* bar = dynamic_cast<CExplorerBar*>(LookupUIWindow("CExplorerBar")))
        bar->SelectFolderInTree(folder);
    programtest::Pump(3000); // the user looks at the first thumbnails

    // Add Photos From Folder, while the explorer still loads its thumbnails.
    Mark("add-folder");
    ui.fileAnswers = {folder};
    main->RunCommand(shellid::kAddPhotosFromFolder);
    if (PhotoCount() == 0)
        return Fail("no photos added");
    programtest::PumpUntil([list] { return list->IsLoaderIdle(); }, 3600000);
    programtest::Pump(1000);
    ReportRss("photos");

    // The Theme step builds its preview with every photo.
    Mark("theme");
    PreviewWatcher preview;
    main->ShowThemeStep();
    if (!programtest::PumpUntil([&preview] { return preview.seen && !IsShowingModal<CDlgPreviewData>(); }, 3600000))
        return Fail("the preview did not end");
    programtest::Pump(3000); // the movie starts
    ReportRss("theme");

    Mark("publish-step");
    main->ShowPublishStep();
    programtest::Pump(1000);
    auto* publish = dynamic_cast<CDlgPublish*>(LookupUIWindow("CDlgPublish"));
    if (!publish)
        return Fail("no publish page");
    for (int run = 1; run <= publishes; ++run) {
        const std::string phase = "publish-" + std::to_string(run);
        Mark(phase.c_str());
        PublishCloser closer;
        ui.messageBoxAnswers = {UIServices::IDYES, UIServices::IDYES};
        publish->OnPublishNow();
        if (!programtest::PumpUntil([&closer] { return closer.finished && !IsShowingModal<CDlgPublishRunAdvanced>(); },
                                    3600000))
            return Fail("the publish did not end");
        programtest::Pump(2000);
        ReportRss(phase.c_str());
    }
    Mark("end");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PHOTO_FOLDER [PUBLISHES]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/')
        folder += '/';
    const int publishes = argc > 2 ? std::atoi(argv[2]) : 3;
    wxImage::AddHandler(new wxJPEGHandler);
    RegisterStepPages();
    if (!programtest::StartProgram("vuvedizarazide"))
        return 1;
    const bool ok = Run(folder, publishes);
    programtest::StopProgram();
    return ok ? 0 : 1;
}
