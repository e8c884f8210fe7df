#pragma once
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

// The start-up picture: a borderless window over the main window that closes itself 1.2 seconds
// after it was first painted.
class CSplashWnd : public wxFrame {
public:
    static void EnableSplash(bool enable);
    // Shows the splash over parent unless splashes are off or one is already up.
    static void ShowSplash(wxWindow* parent);
    static CSplashWnd* GetCurrent() { return s_current; }
    bool WasPainted() const { return m_painted; }

    ~CSplashWnd() override;

private:
    explicit CSplashWnd(wxWindow* parent, const wxBitmap& bitmap);
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxBitmap m_bitmap;
    wxTimer m_timer;
    wxStopWatch m_created, m_shown;
    bool m_painted = false;
    static bool s_enabled;
    static CSplashWnd* s_current;
};
