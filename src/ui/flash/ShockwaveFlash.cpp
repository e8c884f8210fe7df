#include "ui/flash/ShockwaveFlash.h"

#include "platform/core/LoadedSymbol.h"
#include "platform/core/PendingFiles.h"
#include "platform/core/SpecialFolders.h"
#include "ui/flash_view/FlashView.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/webview.h>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <system_error>

namespace {

// Controls by the key their URLs carry; the scheme's callbacks come on the GUI thread.
std::map<int, CShockwaveFlash*>& Controls()
{
    static std::map<int, CShockwaveFlash*> controls;
    return controls;
}

int NextKey()
{
    static int key = 0;
    return ++key;
}

std::string Escape(const std::string& text)
{
    char* escaped = g_uri_escape_string(text.c_str(), nullptr, FALSE);
    std::string result = escaped ? escaped : "";
    g_free(escaped);
    return result;
}

constexpr const char* kScheme = kFlashViewScheme;

// The key of "viflash://view<key>/...", or 0.
int KeyOfUri(const std::string& uri)
{
    const std::string prefix = std::string(kScheme) + "://view";
    if (uri.compare(0, prefix.size(), prefix) != 0)
        return 0;
    return std::atoi(uri.c_str() + prefix.size());
}

std::string ResolveSchemeRequest(const std::string& uri, const std::string& path)
{
    const auto found = Controls().find(KeyOfUri(uri));
    return found == Controls().end() ? std::string() : found->second->ResolveRequestPath(path);
}

// The web view's module, loaded once, the first time a view is needed: the browser engine's
// libraries then load with it and not while the program starts. Null when it cannot be loaded.
const FlashViewApi* LoadViewModule()
{
    static const FlashViewApi* const api = []() -> const FlashViewApi* {
        // libsoup, which comes with the browser engine, opens a module while it starts.
        const auto open = [](const std::string& path, std::string* error) {
            return OpenModuleApi<FlashViewApi>(path, kFlashViewEntry, kFlashViewApiVersion, error,
                                               ModuleOpening::ThroughGLib);
        };
        const FlashViewApi* table = OpenModuleBesideProgram(open, kFlashViewModule, "The player's web view is missing");
        if (!table)
            return nullptr;
        table->setResolver(ResolveSchemeRequest);
        table->setPendingCheck(IsFilePending);
        return table;
    }();
    return api;
}

// A JavaScript string literal of UTF-8 text.
std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == '<' || c == '>') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

CShockwaveFlash::CShockwaveFlash(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style | wxBORDER_NONE)
{
    SetBackgroundColour(*wxBLACK);
    m_key = NextKey();
    Controls()[m_key] = this;
    // The web view, and with it the browser engine's libraries and processes, is made once the
    // control is on screen with something to show: controls of pages not yet seen cost nothing
    // at start.
    Bind(wxEVT_SIZE, &CShockwaveFlash::OnSize, this);
    Bind(wxEVT_PAINT, &CShockwaveFlash::OnPaint, this);
}

CShockwaveFlash::~CShockwaveFlash()
{
    Controls().erase(m_key);
}

void CShockwaveFlash::OnSize(wxSizeEvent& event)
{
    if (m_view)
        m_view->SetSize(GetClientSize());
    event.Skip();
}

void CShockwaveFlash::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // First seen with a load waiting: the view is made from the event loop, not while painting.
    if (m_waitingForView)
        WaitForView();
}

void CShockwaveFlash::PrepareInBackground()
{
    // A static future: the program's exit waits for a load still under way instead of tearing
    // the process down under it.
    static std::future<void> loading;
    if (loading.valid())
        return;
    try {
        // The module's libraries are loaded and relocated here (the loader is thread-safe);
        // WebKit's own start stays with the first view, on the GUI thread.
        loading = std::async(std::launch::async, [] { LoadViewModule(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first view loads everything itself, as before.
    }
}

bool CShockwaveFlash::IsOk() const
{
    return !m_viewFailed && LoadViewModule() != nullptr;
}

wxWebView* CShockwaveFlash::GetWebView() const
{
    return static_cast<wxWebView*>(m_view);
}

bool CShockwaveFlash::MakeView()
{
    if (m_view || m_viewFailed)
        return m_view != nullptr;
    const FlashViewApi* api = LoadViewModule();
    m_view = api ? api->makeView(this, GetClientSize().x, GetClientSize().y) : nullptr;
    m_viewFailed = m_view == nullptr;
    return m_view != nullptr;
}

void CShockwaveFlash::LoadWaitingPage()
{
    if (!m_waitingForView || !IsShownOnScreen() || wxTheApp->IsScheduledForDestruction(wxGetTopLevelParent(this)))
        return;
    m_waitingForView = false;
    if (!MakeView())
        return;
    if (!m_pagePath.empty())
        LoadViewModule()->loadUrl(m_view, m_pageUrl);
    else
        LoadPageNow();
}

void CShockwaveFlash::SetQuality(int quality)
{
    m_quality = quality <= 0 ? "low" : quality <= 50 ? "medium" : "high";
}

bool CShockwaveFlash::ShowPage(const std::string& path)
{
    std::ifstream probe(path, std::ios::binary);
    const std::string::size_type slash = path.find_last_of('/');
    if (m_viewFailed || !probe || slash == std::string::npos || slash + 1 == path.size())
        return false;
    m_variables.clear();
    m_moviePath.clear();
    m_movieFolder.clear();
    m_movieName.clear();
    m_playing = true;
    m_pagePath = path;
    m_pageFolder = path.substr(0, slash + 1);
    m_pageUrl = std::string(kScheme) + "://view" + std::to_string(m_key) + "/page/" + Escape(path.substr(slash + 1));
    if (m_view)
        LoadViewModule()->loadUrl(m_view, m_pageUrl);
    else
        WaitForView();
    return true;
}

bool CShockwaveFlash::SetMovie(const std::string& path)
{
    m_pagePath.clear();
    m_pageFolder.clear();
    m_variables.clear();
    m_moviePath.clear();
    m_movieFolder.clear();
    m_movieName.clear();
    if (!path.empty()) {
        std::ifstream probe(path, std::ios::binary);
        const std::string::size_type slash = path.find_last_of('/');
        if (!probe || slash == std::string::npos || slash + 1 == path.size()) {
            LoadPage();
            return false;
        }
        m_moviePath = path;
        m_movieFolder = path.substr(0, slash + 1);
        m_movieName = path.substr(slash + 1);
    }
    m_playing = !m_moviePath.empty();
    LoadPage();
    return !m_viewFailed || m_moviePath.empty();
}

void CShockwaveFlash::SetVariable(const std::string& name, const std::string& value)
{
    if (name.empty())
        return;
    m_variables[name] = value;
    if (!m_moviePath.empty())
        LoadPage();
}

std::string CShockwaveFlash::GetVariable(const std::string& name) const
{
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? std::string() : found->second;
}

void CShockwaveFlash::LoadPage()
{
    // Settings made one after another (movie, variables, play) end in one load.
    if (m_viewFailed || m_loadScheduled)
        return;
    if (!m_view) {
        // Nothing to show yet needs no view.
        if (m_moviePath.empty() && m_pagePath.empty())
            m_waitingForView = false;
        else
            WaitForView();
        return;
    }
    m_loadScheduled = true;
    CallAfter([this] {
        m_loadScheduled = false;
        // Running a script lets the event loop delete windows; one already closing is left alone.
        if (!wxTheApp->IsScheduledForDestruction(wxGetTopLevelParent(this)))
            LoadPageNow();
    });
}

void CShockwaveFlash::WaitForView()
{
    if (m_viewFailed)
        return;
    m_waitingForView = true;
    // Settings made one after another end in one load, once the control is on screen: now, if
    // it already is (no paint may follow), or else at its first paint.
    if (m_viewScheduled)
        return;
    m_viewScheduled = true;
    CallAfter([this] {
        m_viewScheduled = false;
        LoadWaitingPage();
    });
}

void CShockwaveFlash::LoadPageNow()
{
    // A page shown since the load was asked for stays.
    if (!m_pagePath.empty())
        return;
    std::string vars;
    for (const auto& [name, value] : m_variables) {
        if (!vars.empty())
            vars += '&';
        vars += Escape(name) + '=' + Escape(value);
    }
    // A page of ours that is up takes the next movie itself: the player stays loaded.
    if (!m_movieName.empty()) {
        std::ostringstream load;
        load << "typeof viLoad === 'function' ? viLoad({movie: " << JsonString(m_movieName)
             << ", vars: " << JsonString(vars) << ", scale: " << m_scaleMode
             << ", menu: " << (m_menu ? "true" : "false") << ", quality: " << JsonString(m_quality)
             << ", wmode: " << JsonString(m_wmode) << ", play: " << (m_playing ? "true" : "false") << "}) : 0";
        std::string loaded;
        if (RunScript(load.str(), &loaded) && loaded == "1")
            return;
    }
    std::ostringstream url;
    url << kScheme << "://view" << m_key << "/preview.html?movie=" << Escape(m_movieName) << "&vars=" << Escape(vars)
        << "&scale=" << m_scaleMode << "&menu=" << (m_menu ? 1 : 0) << "&quality=" << Escape(m_quality)
        << "&wmode=" << Escape(m_wmode) << "&play=" << (m_playing ? 1 : 0);
    m_pageUrl = url.str();
    LoadViewModule()->loadUrl(m_view, m_pageUrl);
}

void CShockwaveFlash::Play()
{
    if (m_moviePath.empty())
        return;
    m_playing = true;
    // While a page is loading it starts by itself, unless it was asked to wait.
    if (m_loadScheduled || m_waitingForView)
        return;
    if (!RunScript("window.viPlayer && window.viPlayer.play(); 1") && !EndsWith(m_pageUrl, "&play=1"))
        LoadPage();
}

void CShockwaveFlash::Stop()
{
    m_playing = false;
    if (!m_loadScheduled && !m_waitingForView)
        RunScript("window.viPlayer && window.viPlayer.pause(); 1");
}

void CShockwaveFlash::StopPlay()
{
    m_playing = false;
    m_pagePath.clear();
    m_pageFolder.clear();
    m_variables.clear();
    m_moviePath.clear();
    m_movieFolder.clear();
    m_movieName.clear();
    LoadPage();
}

bool CShockwaveFlash::RunScript(const std::string& script, std::string* result)
{
    // A view exists only once its module is loaded.
    const FlashViewApi* api = m_view ? LoadViewModule() : nullptr;
    if (!api || m_loadScheduled || api->isBusy(m_view))
        return false;
    return api->runScript(m_view, script, result);
}

int CShockwaveFlash::GetReadyState()
{
    std::string state;
    if (m_moviePath.empty() || !RunScript("typeof viReadyState === 'function' ? viReadyState() : 0", &state))
        return READY_NONE;
    return std::atoi(state.c_str());
}

bool CShockwaveFlash::IsPlaying()
{
    std::string playing;
    return RunScript("!!(window.viPlayer && window.viPlayer.isPlaying)", &playing) && playing == "true";
}

std::string CShockwaveFlash::ResolveRequestPath(const std::string& path) const
{
    char* decoded = g_uri_unescape_string(path.c_str(), nullptr);
    if (!decoded)
        return {};
    const std::string name = decoded;
    g_free(decoded);
    if (name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    const std::string data = GetDataFolder();
    if (name == "/preview.html")
        return data + "web/preview.html";
    const std::string ruffle = "/ruffle/";
    if (name.compare(0, ruffle.size(), ruffle) == 0 && name.size() > ruffle.size() &&
        name.find('/', ruffle.size()) == std::string::npos)
        return data + "web/ruffle/" + name.substr(ruffle.size());
    const std::string page = "/page/";
    if (name.compare(0, page.size(), page) == 0 && name.size() > page.size() && !m_pageFolder.empty())
        return m_pageFolder + name.substr(page.size());
    const std::string movie = "/movie/";
    if (name.compare(0, movie.size(), movie) == 0 && name.size() > movie.size() && !m_movieFolder.empty())
        return m_movieFolder + name.substr(movie.size());
    // A preview's parameter file names its pictures by absolute path; those resolve against the
    // page's root, and are served only when they lie inside the movie's own folder.
    if (!m_movieFolder.empty() && name.size() > m_movieFolder.size() &&
        name.compare(0, m_movieFolder.size(), m_movieFolder) == 0)
        return name;
    return {};
}
