#include "platform/imaging_vips/VipsStart.h"

#include <dlfcn.h>
#include <vips/vips.h>
// After vips.h, which it needs.
#include <vips/vector.h>

namespace {

// The liborc libvips loaded, if any: looked up rather than linked, since a libvips without it
// runs the same. The lookup starts from this module, so it sees the libraries loaded with it.
const char* LoadedOrcVersion()
{
    using VersionFunction = const char* (*)();
    auto version = reinterpret_cast<VersionFunction>(dlsym(RTLD_DEFAULT, "orc_version_string"));
    return version ? version() : nullptr;
}

} // namespace

bool StartVips(bool (*vectorCodeSafe)(const char* orcVersion))
{
    if (vips_init("vuvedizarazide") != 0)
        return false;
    // The operation cache is keyed by file name: a photo changed on disk between two renders
    // would otherwise come back as the old picture.
    vips_cache_set_max(0);
    if (!vectorCodeSafe(LoadedOrcVersion()))
        vips_vector_set_enabled(FALSE);
    return true;
}
