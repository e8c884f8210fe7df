#include "platform/imaging/VipsStartup.h"

#include <mutex>

#include <vips/vips.h>

bool EnsureVipsStarted()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        started = vips_init("vuvedizarazide") == 0;
        if (started)
            vips_cache_set_max(0);
    });
    return started;
}
