#pragma once
#include <wx/panel.h>

#include <map>
#include <string>

class wxWebView;

// The Flash player control of the previews: a web view showing the preview page, which plays
// the movie in the bundled player. The page, the player's files and the movie's folder are
// served through the program's own URI scheme; each control sees only its own movie folder.
// Player settings take effect when the movie is (re)loaded; a variable set on a loaded movie
// reloads it with the variable among its start parameters, as the movie reads them at start.
class CShockwaveFlash : public wxPanel {
public:
    // Scale modes as the player's ScaleMode property numbers them.
    enum ScaleMode { SCALE_SHOW_ALL = 0, SCALE_NO_BORDER = 1, SCALE_EXACT_FIT = 2, SCALE_NO_SCALE = 3 };
    // Player states as the player reports them; -1 when the movie failed to load.
    enum ReadyState { READY_FAILED = -1, READY_NONE = 0, READY_LOADING = 1, READY_LOADED = 2 };

    CShockwaveFlash(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~CShockwaveFlash() override;

    // False when no web view can be made (then nothing plays; the control stays black). The
    // view itself is made once the control is first on screen with a movie or page to show;
    // asking this loads the web view's module when it is not loaded yet.
    bool IsOk() const;

    // Loads the web view's module on a worker thread, once per run, so that the first view,
    // made later on the GUI thread, finds it loaded and the windows keep answering meanwhile.
    // For windows that will soon show a player.
    static void PrepareInBackground();

    void SetWMode(const std::string& mode) { m_wmode = mode; }
    const std::string& GetWMode() const { return m_wmode; }
    void SetScaleMode(int mode) { m_scaleMode = mode; }
    int GetScaleMode() const { return m_scaleMode; }
    void SetMenu(bool on) { m_menu = on; }
    bool GetMenu() const { return m_menu; }
    // Quality 0..100 (above 50 is high) and the named quality ("low", "medium", "high", "best");
    // the named one wins when both are set.
    void SetQuality(int quality);
    void SetQuality2(const std::string& quality) { m_quality = quality; }
    const std::string& GetQuality2() const { return m_quality; }

    // Loads and starts the movie at path (a file). False when the file is not there or no web
    // view exists; an empty path unloads.
    bool SetMovie(const std::string& path);
    const std::string& GetMovie() const { return m_moviePath; }

    // Shows a page that plays its movies itself (a published album's page): the page's folder
    // and everything below it are served, nothing else. False when the file is not there or no
    // web view exists. A movie set later replaces the page.
    bool ShowPage(const std::string& path);
    const std::string& GetPage() const { return m_pagePath; }

    // Variables reach the movie as its start parameters: setting one on a loaded movie loads
    // it again with it.
    void SetVariable(const std::string& name, const std::string& value);
    std::string GetVariable(const std::string& name) const;

    void Play();
    // Pauses the movie where it is.
    void Stop();
    // Ends playing: the movie is unloaded and the view shows nothing.
    void StopPlay();

    // The player's state, asked of the page (READY_NONE when there is no movie or no page yet).
    int GetReadyState();
    bool IsPlaying();
    // Runs script in the page; its result, as text, in result. False on a script error.
    bool RunScript(const std::string& script, std::string* result = nullptr);

    // Null until the control has been on screen with something to show.
    wxWebView* GetWebView() const;
    // The address the view was last asked to load (for tests and diagnostics). Loads happen
    // once the settings of the moment are made, from the event loop.
    const std::string& GetPageUrl() const { return m_pageUrl; }

    // The file a request path of this control's pages maps to, or "" when it maps to none
    // (outside the served folders, ".." in it, or no movie). Paths are URL-decoded; an
    // absolute path inside the movie's folder maps to itself.
    std::string ResolveRequestPath(const std::string& path) const;

private:
    void LoadPage();
    void LoadPageNow();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    bool MakeView();
    void WaitForView();
    void LoadWaitingPage();

    wxWindow* m_view = nullptr; // a wxWebView, made by the web view's module
    int m_key = 0; // names this control in the scheme's URLs
    std::string m_moviePath;
    std::string m_movieFolder; // with a trailing '/'
    std::string m_movieName;
    std::string m_pagePath;
    std::string m_pageFolder; // with a trailing '/'
    std::string m_wmode = "opaque";
    int m_scaleMode = SCALE_SHOW_ALL;
    bool m_menu = false;
    std::string m_quality = "high";
    bool m_playing = false;
    std::map<std::string, std::string> m_variables;
    std::string m_pageUrl;
    bool m_loadScheduled = false;
    bool m_viewFailed = false;
    bool m_waitingForView = false; // a load waits for the view, made once the control is on screen
    bool m_viewScheduled = false;
};
