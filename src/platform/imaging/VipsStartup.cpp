#include "platform/imaging/VipsStartup.h"

#include "platform/imaging/VipsModuleLoader.h"

#include <cstdio>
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
