/*
 * Keeps windows by name in the UI data manager and has late ones made on demand. A lookup tries
 * the stored window, then the name's own maker, then the shared miss handler, and stops as soon as
 * a window is found. Makers and handler sit in function-local statics and are used up by running.
 */
#include "ui/shell/UIRegistry.h"

#include <wx/window.h>

#include <map>

#include "app/core/UIDataManager.h"

namespace {

void Store(const std::string& name, wxWindow* window)
{
    GetUIDataManager()->RegisterWindow(name, window);
}

wxWindow* Find(const std::string& name)
{
    return static_cast<wxWindow*>(GetUIDataManager()->LookupWindow(name));
}

std::function<void()>& MissHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::map<std::string, std::function<void()>>& Makers()
{
    static std::map<std::string, std::function<void()>> makers;
    return makers;
}

void Remove(const std::string& name, wxWindow* window)
{
    if (Find(name) != window)
        return; // the name has moved on to another window
    GetUIDataManager()->UnregisterWindow(name);
}

} // namespace

void RegisterUIWindow(const std::string& name, wxWindow* window)
{
    if (!window)
        return;
    Store(name, window);
    window->Bind(wxEVT_DESTROY, [name, window](wxWindowDestroyEvent& event) {
        // Destroy events also travel up from child windows, so the sender decides whether this
        // entry goes.
        if (event.GetEventObject() == window)
            Remove(name, window);
        event.Skip();
    });
}

wxWindow* LookupUIWindow(const std::string& name)
{
    wxWindow* window = Find(name);
    if (!window) {
        const auto maker = Makers().find(name);
        if (maker != Makers().end()) {
            // Taken out of the map first, so a maker that looks up its own name cannot start
            // itself again.
            const std::function<void()> make = std::move(maker->second);
            Makers().erase(maker);
            if (make)
                make();
            // The maker returns nothing; its window counts only if it was registered under this
            // name.
            window = Find(name);
        }
    }
    if (!window && MissHandler()) {
        const std::function<void()> handler = std::move(MissHandler());
        // A moved-from std::function has no specified content, so it is emptied explicitly.
        MissHandler() = nullptr;
        handler();
        window = Find(name);
    }
    return window;
}

wxWindow* PeekUIWindow(const std::string& name)
{
    return Find(name);
}

void SetUIWindowMissHandler(std::function<void()> handler)
{
    MissHandler() = std::move(handler);
}

void SetUIWindowMaker(const std::string& name, std::function<void()> maker)
{
    if (maker)
        Makers()[name] = std::move(maker);
    else
        Makers().erase(name);
}

// A window destroyed later still runs its bound handler, which no longer finds itself under the
// name and changes nothing.
void ClearUIRegistry()
{
    MissHandler() = nullptr;
    Makers().clear();
    GetUIDataManager()->Clear();
}
