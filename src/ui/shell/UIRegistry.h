#pragma once
#include <string>

class wxWindow;

// Registers a window in the window registry under name and takes it out again when the window
// is destroyed, so no lookup ever returns a freed window.
void RegisterUIWindow(const std::string& name, wxWindow* window);
// The registered window, or null.
wxWindow* LookupUIWindow(const std::string& name);
// Empties the registry; the main window does it when it closes.
void ClearUIRegistry();
