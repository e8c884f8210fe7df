#pragma once

// How long a test waits for an event before it calls it lost. Waits end as soon as their event
// comes, so only a failing test pays this in full; it is long enough for a machine many times
// slower and busier than a developer's.
constexpr int kEventWaitMs = 120000;
