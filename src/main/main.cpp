#include "main/StepPages.h"

#include "ui/shell/SlideshowApp.h"

namespace {
// Factories must be in place before the main window asks for its pages.
const bool g_stepPagesRegistered = (RegisterStepPages(), true);
} // namespace

wxIMPLEMENT_APP(CSlideshowApp);
