#pragma once

// Big buffers (decoded photos, their rows and tiles) are mapped on their own and unmapped when
// freed, instead of staying in the allocator's per-thread pools after each worker thread has
// gone; call once at start, before the workers run.
void SetUpProcessMemory();

// Hands the memory freed by a finished job (a preview or publish run) back to the system, so
// repeated runs do not grow the process.
void ReleaseFreeMemory();
