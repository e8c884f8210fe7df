#include "platform/core/LoadedSymbol.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <gmodule.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<pid_t> g_opener{0};
std::atomic<bool> g_moduleStarting{false};

// Whether the thread is asleep, that is waiting on a lock here (field 3 of its stat line).
bool IsAsleep(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

} // namespace

// Runs inside the module's start-up code, on the thread that opens it: holds it until the other
// thread has gone to sleep opening a library, so that the module's own opening comes while the
// other one waits.
extern "C" void ViModuleConstructorHook()
{
    g_moduleStarting = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !(g_opener != 0 && IsAsleep(g_opener)))
        std::this_thread::yield();
}

// A module whose start-up code opens a module (libsoup's does) is opened through GLib on one
// thread while another opens a library through GLib, as the toolkit does. Both end: opened
// plainly, the module held the system loader's lock and waited for GLib's, while the other
// thread held GLib's waiting for the loader's.
TEST(ModuleOpening, AModuleOpeningAModuleWhileStartingDoesNotHangAnotherOpener)
{
    const std::string path = BinaryPath("bin/libvi_opening_module.so");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::thread other([] {
            g_opener = static_cast<pid_t>(syscall(SYS_gettid));
            while (!g_moduleStarting)
                std::this_thread::yield();
            if (GModule* library = g_module_open("libz.so.1", G_MODULE_BIND_LOCAL))
                g_module_close(library);
        });
        std::string error;
        void* module = OpenProgramModule(path, ModuleOpening::ThroughGLib, &error);
        other.join();
        int (*entry)() = nullptr;
        _exit(FindSymbol(module, "vi_opening_module_entry", entry) && entry() == 1 ? 0 : 2);
    }
    // A hang shows as a child that does not end; a minute is far beyond what either step takes.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "opening the module and the library on two threads hung";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the module did not open or lacks its entry";
}
