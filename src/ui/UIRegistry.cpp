#include "UIRegistry.h"

#include <wx/window.h>

#if __has_include("app/UIDataManager.h")
#include "app/UIDataManager.h"
#define VI_HAVE_UIDATAMANAGER 1
#else
#include <map>
#endif

namespace {

#ifndef VI_HAVE_UIDATAMANAGER
// Stand-in registry until the core's one is part of the build.
std::map<std::string, wxWindow*>& Registry()
{
    static std::map<std::string, wxWindow*> registry;
    return registry;
}
#endif

void Store(const std::string& name, wxWindow* window)
{
#ifdef VI_HAVE_UIDATAMANAGER
    GetUIDataManager()->RegisterWindow(name, window);
#else
    Registry()[name] = window;
#endif
}

wxWindow* Find(const std::string& name)
{
#ifdef VI_HAVE_UIDATAMANAGER
    return static_cast<wxWindow*>(GetUIDataManager()->LookupWindow(name));
#else
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
#endif
}

void Remove(const std::string& name, wxWindow* window)
{
    if (Find(name) != window)
        return; // the name has moved on to another window
#ifdef VI_HAVE_UIDATAMANAGER
    GetUIDataManager()->UnregisterWindow(name);
#else
    Registry().erase(name);
#endif
}

} // namespace

void RegisterUIWindow(const std::string& name, wxWindow* window)
{
    if (!window)
        return;
    Store(name, window);
    window->Bind(wxEVT_DESTROY, [name, window](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window)
            Remove(name, window);
        event.Skip();
    });
}

wxWindow* LookupUIWindow(const std::string& name)
{
    return Find(name);
}

void ClearUIRegistry()
{
#ifdef VI_HAVE_UIDATAMANAGER
    GetUIDataManager()->Clear();
#else
    Registry().clear();
#endif
}
