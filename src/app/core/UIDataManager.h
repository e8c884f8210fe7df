#pragma once
#include <string>
#include <unordered_map>

// Windows find each other by name through this registry: a page registers itself under its
// class name and others look it up. The pointers are opaque here (the window layer casts them
// back); a window unregisters itself when it is destroyed, and Clear empties the registry when
// the main window closes. Used from the user-interface thread only.
class CUIDataManager {
public:
    virtual ~CUIDataManager() = default;

    // Stores or replaces the entry.
    void RegisterWindow(const std::string& name, void* window);
    // The window, or null when the name is not registered. Names are case-sensitive.
    void* LookupWindow(const std::string& name) const;
    void UnregisterWindow(const std::string& name);
    void Clear();
    size_t GetCount() const { return m_windows.size(); }

private:
    std::unordered_map<std::string, void*> m_windows;
};

CUIDataManager* GetUIDataManager();
