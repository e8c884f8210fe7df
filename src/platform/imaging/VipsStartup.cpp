#include "platform/imaging/VipsStartup.h"

#include "platform/core/StartupTrace.h"
#include "platform/imaging/VipsModuleLoader.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <tuple>

bool IsVectorCodeThreadSafe(const char* orcVersion)
{
    if (!orcVersion)
        return true;
    int major = 0, minor = 0, micro = 0;
    // A version that cannot be read is taken for an old one.
    if (std::sscanf(orcVersion, "%d.%d.%d", &major, &minor, &micro) != 3)
        return false;
    return std::tie(major, minor, micro) >= std::make_tuple(0, 4, 34);
}

bool EnsureVipsStarted()
{
    return StartedVipsModule() != nullptr;
}

void PrepareVipsStart()
{
    // What libvips would find itself; one set by the user stays.
    setenv("VIPSHOME", VI_VIPS_PREFIX, 0);
}

void StartVipsInBackground()
{
    // A static future: the program's exit waits for a start still under way.
    static std::future<void> starting;
    if (starting.valid())
        return;
    try {
        starting = std::async(std::launch::async, [] {
            EnsureVipsStarted();
            TraceStartup("image library started");
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first user of libvips starts it.
    }
}
