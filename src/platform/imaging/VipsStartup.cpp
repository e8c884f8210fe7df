#include "platform/imaging/VipsStartup.h"

#include <cstdio>
#include <mutex>
#include <tuple>

#include <dlfcn.h>
#include <vips/vips.h>
// After vips.h, which it needs.
#include <vips/vector.h>

namespace {

// The liborc libvips loaded, if any: looked up rather than linked, since a libvips without it
// runs the same.
const char* LoadedOrcVersion()
{
    using VersionFunction = const char* (*)();
    auto version = reinterpret_cast<VersionFunction>(dlsym(RTLD_DEFAULT, "orc_version_string"));
    return version ? version() : nullptr;
}

} // namespace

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
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = vips_init("vuvedizarazide") == 0;
        if (!started)
            return;
        vips_cache_set_max(0);
        if (!IsVectorCodeThreadSafe(LoadedOrcVersion()))
            vips_vector_set_enabled(FALSE);
    });
    return started;
}
