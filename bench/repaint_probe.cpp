// Measures how long the program's windows take to repaint after the user uncovers part of them,
// as when a menu, a tooltip or another window over them goes away. Every interval a small
// window is mapped over the top-left corner of the program's topmost window and unmapped again;
// the delay is the time from the unmap until the program has drawn that corner again (seen
// through the X DAMAGE extension on its window). Drawing happens only on the program's GUI
// thread, so the delay is as long as that thread is kept from its event loop: what a user feels
// as a window that does not answer.
//
// Usage: bench_repaint_probe PID OUTPUT [INTERVAL_MS]
// Writes one line per sample to OUTPUT: the monotonic time of the unmap in ms, the delay in ms,
// the window probed (hexadecimal) and its title. Ends when the process PID has gone.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <thread>

namespace {

constexpr int kSquareX = 12;
constexpr int kSquareY = 12;
constexpr int kSquareSize = 24;
// A window that has not repainted after this long counts as this long.
constexpr double kGiveUpMs = 300000;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Windows come and go while they are probed; their errors are expected.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::optional<long> WindowPid(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The program's topmost viewable top-level window big enough to hold the square.
Window FindTarget(Display* display, long pid)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = count; i-- > 0 && found == None;) { // top of the stack first
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.override_redirect || attributes.width < 2 * kSquareX + kSquareSize ||
            attributes.height < 2 * kSquareY + kSquareSize)
            continue;
        if (WindowPid(display, children[i]) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool Overlaps(const XRectangle& area)
{
    return area.x < kSquareX + kSquareSize && area.x + area.width > kSquareX && area.y < kSquareY + kSquareSize &&
           area.y + area.height > kSquareY;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PID OUTPUT [INTERVAL_MS]\n", argv[0]);
        return 2;
    }
    const long pid = std::atol(argv[1]);
    const int interval = argc > 3 ? std::atoi(argv[3]) : 100;
    FILE* out = std::fopen(argv[2], "w");
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!out || !display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no output file, display or DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const int screen = DefaultScreen(display);
    XSetWindowAttributes coverAttributes{};
    coverAttributes.override_redirect = True;
    coverAttributes.background_pixel = BlackPixel(display, screen);
    const Window cover =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, kSquareSize, kSquareSize, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &coverAttributes);
    std::map<Window, Damage> damages;

    while (kill(static_cast<pid_t>(pid), 0) == 0) {
        const Window target = FindTarget(display, pid);
        if (target == None) {
            std::this_thread::sleep_for(std::chrono::milliseconds(interval));
            continue;
        }
        if (!damages.count(target)) {
            damages[target] = XDamageCreate(display, target, XDamageReportRawRectangles);
            XSelectInput(display, target, StructureNotifyMask);
        }
        Window child = None;
        int x = 0, y = 0;
        XTranslateCoordinates(display, target, DefaultRootWindow(display), kSquareX, kSquareY, &x, &y, &child);
        XMoveWindow(display, cover, x, y);
        XMapRaised(display, cover);
        XSync(display, False);
        // Whatever arrived so far was drawn before the program could have seen the exposure.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const double start = NowMs();
        XUnmapWindow(display, cover);
        XFlush(display);
        bool done = false, gone = false;
        while (!done && !gone && NowMs() - start < kGiveUpMs) {
            if (!XPending(display)) {
                pollfd fd{ConnectionNumber(display), POLLIN, 0};
                poll(&fd, 1, 50);
                if (kill(static_cast<pid_t>(pid), 0) != 0)
                    break;
                if (!XPending(display))
                    continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                done = damage.drawable == target && Overlaps(damage.area);
            } else if ((event.type == UnmapNotify && event.xunmap.window == target) ||
                       (event.type == DestroyNotify && event.xdestroywindow.window == target)) {
                gone = true;
            }
        }
        const double delay = NowMs() - start;
        if (gone)
            damages.erase(target);
        // A window that closes before it repainted was not repainted for that long either.
        if (done || gone || delay >= kGiveUpMs) {
            char* name = nullptr;
            XFetchName(display, target, &name);
            std::fprintf(out, "%.1f %.1f 0x%lx %s\n", start, delay, target, name ? name : "");
            if (name)
                XFree(name);
            std::fflush(out);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
    std::fclose(out);
    XCloseDisplay(display);
    return 0;
}
