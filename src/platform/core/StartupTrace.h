#pragma once

// A timestamped trace of the program's start, for finding where start-up time goes. Off unless
// the environment variable VUVEDIZARAZIDE_TRACE_STARTUP is set; then every step writes one line
// "startup <milliseconds since the process began> <step>" to standard error.
void TraceStartup(const char* step);
bool IsStartupTraceOn();
