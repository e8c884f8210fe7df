#pragma once
#include <string>

class wxWindow;

// Lets the user choose a folder, starting at an initial one. After a cancel the chosen folder is
// the initial one.
class CFolderBrowser {
public:
    static constexpr int kStatusTextLimit = 35;

    CFolderBrowser(const char* initialFolder, unsigned flags, wxWindow* owner);
    virtual ~CFolderBrowser() = default;

    // 1 (IDOK) with a chosen folder, 2 (IDCANCEL) otherwise.
    virtual int DoModal();
    const std::string& GetFolderPath() const { return m_chosen; }

    // A path for the status line: more than 35 characters become the first 35 and "...".
    static std::string ShortenStatusText(const std::string& path);

private:
    std::string m_initial;
    std::string m_chosen;
    unsigned m_flags;
    wxWindow* m_owner;
};
