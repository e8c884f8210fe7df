#pragma once
#include "platform/core/UIServices.h"

#include <wx/string.h>

#include <functional>

class wxWindow;

// The UI facade on wxWidgets. Calls made on a worker thread are carried to the GUI thread and
// waited for, so core code may ask the user from any thread.
class WxUIServices : public UIServices {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    std::string ChooseOpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initialPath) override;
    std::string ChooseSaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initialPath) override;
    std::string ChooseFolder(const std::string& title, const std::string& initialPath) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    bool OpenUrl(const std::string& url) override;
    bool OpenPath(const std::string& path) override;

    // Gives the message boxes' buttons words in the interface's language; without it they keep
    // the toolkit's English ones.
    void SetButtonWords(std::function<std::string(const std::string&)> translate) { m_translate = std::move(translate); }

    // Builds the wildcard string of a file dialog ("JPEG images (*.jpg)|*.jpg|...").
    static std::string BuildWildcard(const std::vector<FileFilter>& filters);

private:
    static wxWindow* DialogParent();
    wxString ButtonWord(const char* english) const;

    std::function<std::string(const std::string&)> m_translate;
};

// Runs work on the GUI thread and waits for it; runs it at once when already there.
void RunOnGuiThread(const std::function<void()>& work);
