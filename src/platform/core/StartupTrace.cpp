#include "platform/core/StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// When the process began, in seconds of CLOCK_BOOTTIME: the kernel's start time of the process
// (field 22 of /proc/self/stat, in clock ticks since boot), so that work done before main, such
// as static constructors and library loading, is counted too.
double ProcessStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in field 2 may hold blanks; fields after it are counted from its ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22)
            return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

double NowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

bool IsStartupTraceOn()
{
    static const bool on = std::getenv("VUVEDIZARAZIDE_TRACE_STARTUP") != nullptr;
    return on;
}

void TraceStartup(const char* step)
{
    if (!IsStartupTraceOn())
        return;
    static const double start = ProcessStartSeconds();
    std::fprintf(stderr, "startup %.1f %s\n", (NowSeconds() - start) * 1000.0, step);
    std::fflush(stderr);
}
