#pragma once
#include "app/core/Localisation.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/shell/UIRegistry.h"

#include <wx/string.h>
#include <wx/window.h>

#include <string>

// Small helpers the Theme step's windows share.

inline wxString LangText(int stringId)
{
    return wxString::FromUTF8(LoadLangString(stringId));
}

// The registered window of a class name when it has that type, else null.
template <typename T>
T* LookupThemeWindow(const std::string& name)
{
    return dynamic_cast<T*>(LookupUIWindow(name));
}

// Delivers a message to a window at once, as the pages once sent it.
inline void SendViMessage(wxWindow* window, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
{
    if (!window)
        return;
    ViMessageEvent event(message, wParam, lParam);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Sends a message to every descendant of a window, deepest level included.
inline void SendToDescendants(wxWindow* window, unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        SendViMessage(child, message, wParam, lParam);
        SendToDescendants(child, message, wParam, lParam);
    }
}
