#pragma once
#include <functional>
#include <string>
#include "support/EventWait.h"

class CMarquillDialog;

// The program started once for all GUI tests of this suite: temporary XDG folders, a copy of
// the shipped data with an extra test language, no version server, the real application object
// and main window.
namespace shelltest {

CMarquillDialog* MainWindow();
std::string DataFolder();
std::string ConfigFolder();
// Dispatches pending events for a while so queued messages and layout run.
void Pump(int milliseconds = 50);
// Pumps until done() or the timeout; true when done.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kEventWaitMs);

} // namespace shelltest
