// Linked into every test suite: when a suite's process dies of a signal (an abort from glibc's
// heap checks, a crash), the backtrace of every thread goes to its output before it ends, so a
// failure seen once on a busy machine tells where it happened. The sanitizer builds report
// for themselves and keep their own handlers.

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include <execinfo.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

char g_exe[4096];

void Write(const char* text)
{
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

// Decimal digits of a non-negative number, within buffer.
const char* Digits(long number, char (&buffer)[24])
{
    int i = sizeof buffer - 1;
    buffer[i] = '\0';
    do {
        buffer[--i] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number && i);
    return buffer + i;
}

void OnFatalSignal(int number)
{
    // Only async-signal-safe calls until the debugger has the process.
    char signalDigits[24], pid[24];
    Write("\n*** test process ");
    Write(g_exe);
    Write(" died of signal ");
    Write(Digits(number, signalDigits));
    Write("; backtrace of the failing thread:\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    Write("*** every thread, with source lines:\n");
    const pid_t child = fork();
    if (child == 0) {
        // The child's parent is the process that died.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("timeout", "timeout", "180", "gdb", "-nx", "-batch", "-q", "-ex", "set pagination off", "-ex",
               "thread apply all bt", g_exe, Digits(getppid(), pid), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    signal(number, SIG_DFL);
    raise(number);
}

struct Install {
    Install()
    {
        const ssize_t length = readlink("/proc/self/exe", g_exe, sizeof g_exe - 1);
        g_exe[length > 0 ? length : 0] = '\0';
        // A system that lets only ancestors trace a process must let the debugger child in.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        for (int number : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE})
            sigaction(number, &action, nullptr);
        // backtrace loads its unwinder on first use, which is not safe inside a handler.
        void* frame;
        backtrace(&frame, 1);
    }
} g_install;

} // namespace

#endif
