#include "ui/shell/SlideshowApp.h"

#include "ui/shell/LangWindow.h"
#include "ui/shell/MarquillDialog.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/ShellLinks.h"
#include "ui/shell/ShellProject.h"
#include "ui/shell/SplashWnd.h"
#include "ui/shell_core/VersionCheck.h"
#include "ui/shell/ZortVisualManager.h"
#include "ui/controls/ControlResources.h"
#include "ui/controls/PicturePrefetch.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/StartupTrace.h"
#include "platform/imaging/RenderCache.h"
#include "platform/imaging/VipsStartup.h"
#include "platform/wx/WxIds.h"
#include "theme/model/ThemeTemplateManager.h"

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/menu.h>

CSlideshowApp::CSlideshowApp()
{
    TraceStartup("application object made");
}

CSlideshowApp::~CSlideshowApp()
{
    SetUIServices(nullptr);
}

CSlideshowApp* CSlideshowApp::Get()
{
    return dynamic_cast<CSlideshowApp*>(wxTheApp);
}

void CSlideshowApp::PrepareProcess()
{
    TraceStartup("prepare process");
    m_uiServices.SetButtonWords([](const std::string& english) { return TranslateWord(english); });
    SetUIServices(&m_uiServices);
    CAppData* data = GetAppData();
    data->SetTemplateFolderName("template");
    data->ApplyAutoLanguage();
    SetLanguageIni(data->m_settings.languageIni);
    TraceStartup("settings and language read");
    wxInitAllImageHandlers();
    PrepareVipsStart();
    // The main window's large background decodes on its own thread while the rest starts, made
    // ready for painting; so do the other skins the first window shows (the photo step's, the
    // explorer's and the album's) on another, and the splash.
    PrefetchLangSkins({shellid::kMainBackgroundBitmap});
    PrefetchLangSkins({346, 347, 350});
    PrefetchLangImages({166});
    // And the controls' own: the explorer's splitter grips, the album's and photo step's buttons,
    // the drop cursor and the step bar.
    PrefetchControlBitmaps({352, 351, 337, 338, 339, 343, 344, 147, 149, 150, 151, 205, 319, 318, 316, 317, 325,
                            327, 322, 326});
    SetUpProcessMemory();
    // The image library (its start loads all its format modules) starts once the main window
    // shows; thumbnail loaders start it first when they run before that.
    const wxSize screen = wxGetDisplaySize();
    data->ApplyScreenSize(screen.x, screen.y);
    CreateImageCaches();
    CZortVisualManager::Get();
    CSplashWnd::EnableSplash(true);
    SetAppName("VuvedIzarazide");
    SetVendorName("Quenmark");
    m_recent = std::make_unique<wxFileHistory>(kRecentFileCount, wxids::ToWx(57616));
    LoadRecentFiles();
    TraceStartup("process prepared");
    SetProjectRecentFileHandler([](const std::string& path) {
        if (CSlideshowApp* app = Get())
            app->AddToRecentFile(path);
    });
}

void CSlideshowApp::CreateImageCaches()
{
    auto imageBytes = [](const wxImage& image) {
        return static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) *
               (image.HasAlpha() ? 4u : 3u);
    };
    m_thumbnailCache = std::make_unique<CImageCache>(kThumbnailCacheBudget, imageBytes);
    m_transitionIconCache = std::make_unique<CImageCache>(kTransitionIconCacheBudget, imageBytes);
}

void CSlideshowApp::DeleteImageCaches()
{
    m_thumbnailCache.reset();
    m_transitionIconCache.reset();
}

CImageCache* GetThumbnailCache()
{
    CSlideshowApp* app = CSlideshowApp::Get();
    return app ? app->GetThumbnailCache() : nullptr;
}

CImageCache* GetTransitionIconCache()
{
    CSlideshowApp* app = CSlideshowApp::Get();
    return app ? app->GetTransitionIconCache() : nullptr;
}

bool CSlideshowApp::OnInit()
{
    // The command line is not read: projects open from the File menu.
    PrepareProcess();
    m_main = new CMarquillDialog;
    TraceStartup("main window made");
    m_main->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == m_main)
            m_main = nullptr;
        event.Skip();
    });
    SetTopWindow(m_main);
    m_main->Initialise();
    TraceStartup("main window initialised");
    return true;
}

int CSlideshowApp::OnExit()
{
    GetVersionChecker().Cancel();
    DropPrefetchedPictures();
    SetProjectRecentFileHandler(nullptr);
    DeleteImageCaches();
    GetThemeTemplateManager()->Close();
    SaveRecentFiles();
    // A save that failed has told the user so; the program ends either way.
    (void)GetAppData()->SaveSettings();
    // The renders kept for reuse are work files of this run, like the rest of the temporary folder.
    CRenderCache::Sweep();
    return wxApp::OnExit();
}

void CSlideshowApp::WinHelp(unsigned long, unsigned)
{
    // As a file URL, so a data folder with blanks or non-ASCII names still opens.
    const wxString url = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(GetHelpPagePath())));
    GetUIServices().OpenUrl(url.utf8_string());
}

std::string CSlideshowApp::RecentFilesPath() const
{
    const std::string folder = GetAppConfigFolder();
    return folder.empty() ? std::string() : folder + "recent-files.ini";
}

void CSlideshowApp::LoadRecentFiles()
{
    const std::string path = RecentFilesPath();
    if (path.empty())
        return;
    wxFileConfig config(wxEmptyString, wxEmptyString, wxString::FromUTF8(path), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.SetPath("/Recent File List");
    m_recent->Load(config);
}

void CSlideshowApp::SaveRecentFiles()
{
    const std::string path = RecentFilesPath();
    if (path.empty() || !m_recent)
        return;
    wxFileConfig config(wxEmptyString, wxEmptyString, wxString::FromUTF8(path), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config.DeleteGroup("/Recent File List");
    config.SetPath("/Recent File List");
    m_recent->Save(config);
    config.Flush();
}

int CSlideshowApp::AddToRecentFile(const std::string& path)
{
    if (m_recent) {
        m_recent->AddFileToHistory(wxString::FromUTF8(path));
        SaveRecentFiles();
    }
    return 1;
}

void CSlideshowApp::AttachRecentFileMenu(wxMenu* menu)
{
    if (!m_recent || !menu)
        return;
    m_recent->UseMenu(menu);
    m_recent->AddFilesToMenu(menu);
}

std::string CSlideshowApp::GetRecentFile(int index) const
{
    if (!m_recent || index < 0 || index >= static_cast<int>(m_recent->GetCount()))
        return {};
    return m_recent->GetHistoryFile(static_cast<size_t>(index)).utf8_string();
}

int CSlideshowApp::GetRecentFileCount() const
{
    return m_recent ? static_cast<int>(m_recent->GetCount()) : 0;
}

void CSlideshowApp::OnRecentFile(int commandId)
{
    const std::string path = GetRecentFile(commandId - 57616);
    if (!path.empty() && m_main)
        m_main->OpenRecentProject(path);
}
