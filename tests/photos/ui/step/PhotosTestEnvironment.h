#pragma once
#include <functional>
#include <string>
#include "support/EventWait.h"

class CMarquillDialog;

// The program started once for the Photos step's GUI tests: temporary XDG folders, a copy of the
// shipped data, the real application object and main window with the Photos step's pages.
namespace photostest {

CMarquillDialog* MainWindow();
std::string DataFolder();
void Pump(int milliseconds = 30);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kEventWaitMs);

} // namespace photostest
