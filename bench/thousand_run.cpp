// Drives the whole program the way a user with a big folder of photos does: the explorer opens
// the folder, Add Photos From Folder puts every photo on the storyboard, the Theme step builds
// its preview, and the album is published several times. Run by bench/thousand.sh, which gives
// it a fresh HOME and watches its windows with bench_repaint_probe.
//
// While it runs, a synthetic click (XTest, the left button) goes every 250 ms to the left edge of
// the program's topmost window, as a user clicks while waiting, and the time until the program
// answers it is taken: until the toolkit hands it to a widget (under a modal window, the one that
// holds the input), or, when the window under it is disabled (the toolkit drops the click), until
// the event loop has read it.
//
// Usage: bench_thousand_run PHOTO_FOLDER [PUBLISHES]
// Prints "mark <monotonic ms> <phase>" when a phase starts, "rss <phase> <VmRSS kB> <VmHWM kB>"
// after each phase, "input <monotonic ms sent> <ms to the answer> <handled|refused|unanswered>"
// for each click and "playing <monotonic ms>" when the preview's player first shows a picture
// other than the one it showed when the Theme step was clicked. With BENCH_STALL_STACKS set,
// every click not answered within 200 ms has the GUI thread's stack written to stderr (gdb).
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

#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "ui/flash/ShockwaveFlash.h"

#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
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

// The synthetic clicks and their answers (see the file's header). The clicks come from a thread
// of their own with its own display connection; the answers are seen on the GUI thread.
class InputProbe : public wxEventFilter {
public:
    InputProbe()
    {
        // gdb, started from here, may read this process's stack.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        m_stacks = std::getenv("BENCH_STALL_STACKS") != nullptr;
        Display* gui = gdk_x11_get_default_xdisplay();
        int event = 0, error = 0;
        XQueryExtension(gui, "XInputExtension", &m_xiOpcode, &event, &error);
        gdk_window_add_filter(nullptr, &InputProbe::OnXEvent, this);
        // Any widget the toolkit hands the press to, its own ones (menus, tooltips) included.
        m_hookSignal = g_signal_lookup("button-press-event", GTK_TYPE_WIDGET);
        m_hook = g_signal_add_emission_hook(m_hookSignal, 0, &InputProbe::OnPress, this, nullptr);
        wxEvtHandler::AddFilter(this);
        m_thread = std::thread([this] { Run(); });
    }
    ~InputProbe() override
    {
        m_stop = true;
        m_thread.join();
        wxEvtHandler::RemoveFilter(this);
        g_signal_remove_emission_hook(m_hookSignal, m_hook);
        gdk_window_remove_filter(nullptr, &InputProbe::OnXEvent, this);
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_LEFT_DOWN && m_waiting)
            Answer("handled");
        return Event_Skip;
    }

    // The player's rectangle on the screen, or an empty one; set on the GUI thread.
    void SetPlayerRect(const wxRect& rect)
    {
        std::lock_guard lock(m_mutex);
        m_player = rect;
    }
    // From now on the player's picture is compared with its first one.
    void WatchPlayer()
    {
        std::lock_guard lock(m_mutex);
        m_watchPlayer = true;
        m_firstPicture.clear();
    }
    bool IsPlaying() const { return m_playing; }

private:
    void Answer(const char* how)
    {
        std::lock_guard lock(m_mutex);
        if (!m_waiting)
            return;
        m_waiting = false;
        m_answeredAt = NowMs();
        m_how = how;
    }

    static gboolean OnPress(GSignalInvocationHint*, guint, const GValue*, gpointer data)
    {
        auto* self = static_cast<InputProbe*>(data);
        if (self->m_waiting)
            self->Answer("handled");
        return TRUE;
    }

    // Reads the X events on the GUI thread before the toolkit: a press the toolkit will not hand to
    // any widget (the window under it is disabled) is answered once it has been read.
    static GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent*, gpointer data)
    {
        auto* self = static_cast<InputProbe*>(data);
        auto* xevent = static_cast<XEvent*>(native);
        Window target = None;
        if (xevent->type == GenericEvent && xevent->xcookie.extension == self->m_xiOpcode &&
            xevent->xcookie.evtype == XI_ButtonPress && xevent->xcookie.data)
            target = static_cast<XIDeviceEvent*>(xevent->xcookie.data)->event;
        else if (xevent->type == ButtonPress)
            target = xevent->xbutton.window;
        if (target == None || !self->m_waiting)
            return GDK_FILTER_CONTINUE;
        GdkWindow* window = gdk_x11_window_lookup_for_display(gdk_display_get_default(), target);
        gpointer user = nullptr;
        if (window)
            gdk_window_get_user_data(window, &user);
        auto* widget = static_cast<GtkWidget*>(user);
        // A modal window's grab hands the press to that window (the emission hook sees it); a
        // disabled window's press is dropped without any widget seeing it.
        const bool refused = !widget || (!gtk_grab_get_current() && !gtk_widget_is_sensitive(widget));
        if (refused)
            self->Answer("refused");
        return GDK_FILTER_CONTINUE;
    }

    // The program's topmost viewable top-level window and its size.
    static Window FindTarget(Display* display, int& width, int& height)
    {
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, root, &root, &parent, &children, &count))
            return None;
        Window found = None;
        for (unsigned i = count; i-- > 0 && found == None;) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
                attributes.override_redirect || attributes.width < 40 || attributes.height < 40)
                continue;
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && format == 32 && items == 1 && *reinterpret_cast<long*>(data) == getpid()) {
                found = children[i];
                width = attributes.width;
                height = attributes.height;
            }
            if (data)
                XFree(data);
        }
        if (children)
            XFree(children);
        return found;
    }

    static int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

    // A picture of the player's rectangle: its pixels, or empty when it shows one colour only.
    std::string PlayerPicture(Display* display)
    {
        wxRect rect;
        {
            std::lock_guard lock(m_mutex);
            if (!m_watchPlayer)
                return {};
            rect = m_player;
        }
        if (rect.IsEmpty())
            return {};
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::string pixels;
        bool uniform = true;
        const unsigned long first = XGetPixel(image, 0, 0);
        for (int y = 0; y < rect.height; y += 2)
            for (int x = 0; x < rect.width; x += 2) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uniform = uniform && pixel == first;
                pixels.append(reinterpret_cast<const char*>(&pixel), 4);
            }
        XDestroyImage(image);
        return uniform ? std::string() : pixels;
    }

    void WatchPicture(Display* display)
    {
        if (m_playing)
            return;
        const std::string picture = PlayerPicture(display);
        if (picture.empty())
            return;
        std::lock_guard lock(m_mutex);
        if (m_firstPicture.empty()) {
            m_firstPicture = picture;
        } else if (picture != m_firstPicture) {
            m_playing = true;
            std::printf("playing %.1f\n", NowMs());
            std::fflush(stdout);
        }
    }

    void Stack()
    {
        const std::string command = "gdb -q -batch -p " + std::to_string(getpid()) +
                                    " -ex 'thread apply 1 bt 40' 2>/dev/null | grep -E '^#|^Thread' >&2";
        std::fprintf(stderr, "stall: a click waits for %.0f ms at %.1f; the GUI thread:\n", NowMs() - m_sentAt,
                     NowMs());
        std::fflush(stderr);
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "(no stack)\n");
    }

    void Run()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        XSetErrorHandler(IgnoreErrors);
        int stacks = 0;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            WatchPicture(display);
            int width = 0, height = 0;
            const Window target = FindTarget(display, width, height);
            if (target == None)
                continue;
            int x = 0, y = 0;
            Window child = None;
            XTranslateCoordinates(display, target, DefaultRootWindow(display), 2, height / 2, &x, &y, &child);
            {
                std::lock_guard lock(m_mutex);
                m_waiting = true;
                m_sentAt = NowMs();
            }
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
            bool stacked = false;
            while (m_waiting && !m_stop && NowMs() - m_sentAt < 60000) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (m_stacks && !stacked && stacks < 40 && NowMs() - m_sentAt > 200) {
                    stacked = true;
                    ++stacks;
                    Stack();
                }
                if (static_cast<int>(NowMs() - m_sentAt) % 250 < 5)
                    WatchPicture(display);
            }
            std::lock_guard lock(m_mutex);
            if (m_waiting) {
                m_waiting = false;
                std::printf("input %.1f %.1f unanswered\n", m_sentAt, NowMs() - m_sentAt);
            } else {
                std::printf("input %.1f %.1f %s\n", m_sentAt, m_answeredAt - m_sentAt, m_how);
            }
            std::fflush(stdout);
        }
        XCloseDisplay(display);
    }

    int m_xiOpcode = 0;
    guint m_hookSignal = 0;
    gulong m_hook = 0;
    bool m_stacks = false;
    std::mutex m_mutex;
    std::atomic<bool> m_waiting{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_playing{false};
    double m_sentAt = 0;
    double m_answeredAt = 0;
    const char* m_how = "";
    wxRect m_player;
    bool m_watchPlayer = false;
    std::string m_firstPicture;
    std::thread m_thread;
};

// Tells the probe where the preview's player is, as the Theme step lays it out.
class PlayerTracker : public wxTimer {
public:
    explicit PlayerTracker(InputProbe& probe) : m_probe(probe) { Start(100); }
    void Notify() override
    {
        auto* panel = dynamic_cast<CDialogStepThemeNewRightPanel*>(LookupUIWindow("CDialogStepThemeNewRightPanel"));
        wxWindow* player = panel ? static_cast<wxWindow*>(panel->GetPlayer()) : nullptr;
        m_probe.SetPlayerRect(player && player->IsShownOnScreen() ? player->GetScreenRect() : wxRect());
    }

private:
    InputProbe& m_probe;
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
    InputProbe probe;
    PlayerTracker tracker(probe);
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
    // The photos are in; the explorer may still load its thumbnails.
    Mark("thumbnails");
    programtest::PumpUntil([list] { return list->IsLoaderIdle(); }, 3600000);
    programtest::Pump(1000);
    ReportRss("photos");

    // The Theme step builds its preview with every photo.
    // The Theme step: from the click to a movie playing in the player.
    Mark("theme");
    PreviewWatcher preview;
    probe.WatchPlayer();
    main->ShowThemeStep();
    if (!programtest::PumpUntil(
            [&preview, &probe] { return probe.IsPlaying() || (preview.seen && !IsShowingModal<CDlgPreviewData>()); },
            3600000))
        return Fail("the preview did not end");
    // Until the movie plays (its building may go on behind it), at most a minute after the progress.
    programtest::PumpUntil([&probe] { return probe.IsPlaying(); }, 60000);
    programtest::PumpUntil([&preview] { return !IsShowingModal<CDlgPreviewData>(); }, 3600000);
    programtest::Pump(3000);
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
