#pragma once
#include <functional>

class CMarquillDialog;

// The real program started inside a GUI test binary: its application object, event loop and
// main window. The suite sets up its folders, data and page factories before StartProgram.
namespace programtest {

bool StartProgram(const char* name);
void StopProgram();
CMarquillDialog* MainWindow();
// Dispatches pending events for a while so queued messages, layout and idle work run.
void Pump(int milliseconds);
// Pumps until done() or the timeout; true when done.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace programtest
