#pragma once

// The photo threads share a few allocator pools instead of one each, so what a finished run
// freed is reused by the next one instead of staying in the pools of threads that have gone;
// call once at start, before the workers run.
void SetUpProcessMemory();

// Hands the memory freed by a finished job (a preview or publish run) back to the system, so
// repeated runs do not grow the process.
void ReleaseFreeMemory();
