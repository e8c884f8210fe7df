#include "platform/core/ProcessMemory.h"

#include <malloc.h>

namespace {
// Below a 12-megapixel photo's rows, above the small objects that fill the pools well.
constexpr int kMapThresholdBytes = 256 * 1024;
} // namespace

void SetUpProcessMemory()
{
    // A fixed threshold also stops the allocator from raising it after the first big free,
    // which would put every later photo buffer into the pools.
    mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
}

void ReleaseFreeMemory()
{
    malloc_trim(0);
}
