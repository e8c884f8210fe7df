#pragma once
#include <functional>
#include <string>

class wxWindow;

// Registers a window in the window registry under name and takes it out again when the window
// is destroyed, so no lookup ever returns a freed window.
void RegisterUIWindow(const std::string& name, wxWindow* window);
// The registered window, or null. A lookup that finds nothing first runs the name's maker, then
// the miss handler, if either is set, and looks again.
wxWindow* LookupUIWindow(const std::string& name);
// The registered window, or null, without making a window not made yet.
wxWindow* PeekUIWindow(const std::string& name);
// Windows built later than the others (after the main window shows) are built by this handler
// when something looks for a window before then. It runs once: it is cleared before it runs.
void SetUIWindowMissHandler(std::function<void()> handler);
// A window made when first needed: the first lookup of name that finds nothing runs maker once
// (it is dropped before it runs). A null maker drops the one set.
void SetUIWindowMaker(const std::string& name, std::function<void()> maker);
// Empties the registry and drops the makers and the miss handler; the main window does it when it closes.
void ClearUIRegistry();
