/*
 * Maps names to window pointers it does not own; registering a null window removes the name, and
 * callers of GetUIDataManager share one static registry, made at the first call.
 */
#include "app/core/UIDataManager.h"

void CUIDataManager::RegisterWindow(const std::string& name, void* window)
{
    if (window)
        m_windows[name] = window;
    else
        m_windows.erase(name);
}

void* CUIDataManager::LookupWindow(const std::string& name) const
{
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : found->second;
}

void CUIDataManager::UnregisterWindow(const std::string& name)
{
    m_windows.erase(name);
}

void CUIDataManager::Clear()
{
    m_windows.clear();
}

CUIDataManager* GetUIDataManager()
{
    static CUIDataManager manager;
    return &manager;
}
