#include "platform/core/ProcessMemory.h"

#include <malloc.h>

namespace {
// Enough for the photo threads not to queue on one pool; mapping every big buffer on its own
// instead costs a publish about half again its time.
constexpr int kAllocatorPools = 2;
} // namespace

void SetUpProcessMemory()
{
    mallopt(M_ARENA_MAX, kAllocatorPools);
}

void ReleaseFreeMemory()
{
    malloc_trim(0);
}
