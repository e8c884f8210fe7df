/*
 * Fills one constant table with the libraries' function addresses and exports it through a C
 * function with an unmangled name.
 */
#include "media/disc_module/DiscModule.h"

namespace {

const DiscModuleApi kApi = {
    kDiscModuleApiVersion,
#define VI_DISC_FUNCTION_ENTRY(scope, name) &scope name,
    VI_DISC_FUNCTIONS(VI_DISC_FUNCTION_ENTRY)
#undef VI_DISC_FUNCTION_ENTRY
    &cdio_loglevel_default,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const DiscModuleApi* vi_disc_module_api()
{
    return &kApi;
}
