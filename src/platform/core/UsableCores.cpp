/*
 * Counts the CPUs in the affinity mask, else takes the hardware count, which may be 0 when
 * unknown.
 */
#include "platform/core/UsableCores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
    return std::max(int(std::thread::hardware_concurrency()), 1);
}
