#pragma once

// Cores the process may run on (its CPU affinity, so a `taskset` is honoured), at least 1.
int UsableCores();
