#pragma once
#include <functional>
#include <string>

class wxWindow;

// The pages of the later subsystems join the shell's panels by class name: each subsystem
// installs a factory for its page class before the main window is built, and a panel asks for
// the page by that name. Without a factory there is no page.
using PageFactory = std::function<wxWindow*(wxWindow* parent)>;

void SetPageFactory(const std::string& className, PageFactory factory);
bool HasPageFactory(const std::string& className);
// The new page, or null when no factory is installed or it made none.
wxWindow* CreatePage(const std::string& className, wxWindow* parent);
