#pragma once
#include "app/core/ThumbnailCache.h"
#include "platform/wx/WxUIServices.h"

#include <wx/app.h>
#include <wx/image.h>

#include <memory>
#include <string>

class CMarquillDialog;

// Decoded images kept by path and size: photo thumbnails and transition icons.
using CImageCache = CThumbnailCache<wxImage>;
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
    // Null before start-up and after shutdown.
    CImageCache* GetThumbnailCache() const { return m_thumbnailCache.get(); }
    CImageCache* GetTransitionIconCache() const { return m_transitionIconCache.get(); }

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
    std::unique_ptr<CImageCache> m_thumbnailCache;
    std::unique_ptr<CImageCache> m_transitionIconCache;
    CMarquillDialog* m_main = nullptr;
};

// The application's two image caches (null while there is no application object).
CImageCache* GetThumbnailCache();
CImageCache* GetTransitionIconCache();
