#pragma once
#include "platform/wx/WxUIServices.h"

#include <wx/app.h>

#include <memory>
#include <string>

class CMarquillDialog;
class wxFileHistory;
class wxMenu;

// The application object: prepares the process (language, caches, look, settings key, recent
// files), runs the main window and tears everything down after it.
class CSlideshowApp : public wxApp {
public:
    static constexpr int kRecentFileCount = 12;

    CSlideshowApp();
    ~CSlideshowApp() override;

    static CSlideshowApp* Get();

    bool OnInit() override;
    int OnExit() override;

    // Opens the help pages in the browser; the topic asked for does not matter.
    void WinHelp(unsigned long data, unsigned command);
    int AddToRecentFile(const std::string& path);
    void AttachRecentFileMenu(wxMenu* menu);
    // A recent-file command: opens that entry through the main window, when there is one.
    void OnRecentFile(int commandId);
    std::string GetRecentFile(int index) const;
    int GetRecentFileCount() const;

    CMarquillDialog* GetMainDialog() const { return m_main; }

    // The start-up steps that do not need a window (also run by tests).
    void PrepareProcess();

private:
    void CreateImageCaches();
    void DeleteImageCaches();
    void LoadRecentFiles();
    void SaveRecentFiles();
    std::string RecentFilesPath() const;

    WxUIServices m_uiServices;
    std::unique_ptr<wxFileHistory> m_recent;
    CMarquillDialog* m_main = nullptr;
};
