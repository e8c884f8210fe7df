#include "ui/shell/SplashWnd.h"

#include "ui/shell/LangWindow.h"

#include <wx/dcclient.h>

bool CSplashWnd::s_enabled = false;
CSplashWnd* CSplashWnd::s_current = nullptr;

void CSplashWnd::EnableSplash(bool enable)
{
    s_enabled = enable;
}

void CSplashWnd::ShowSplash(wxWindow* parent)
{
    if (!s_enabled || s_current)
        return;
    wxBitmap bitmap;
    if (!LoadLangBitmap(bitmap, 166))
        return;
    s_current = new CSplashWnd(parent, bitmap);
}

CSplashWnd::CSplashWnd(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, bitmap.GetSize(),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxSTAY_ON_TOP),
      m_bitmap(bitmap), m_timer(this, 1)
{
    SetMinClientSize(bitmap.GetSize());
    SetClientSize(bitmap.GetSize());
    SetCursor(wxCursor(wxCURSOR_ARROW));
    Bind(wxEVT_PAINT, &CSplashWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashWnd::OnTimer, this);
    CentreOnParent();
    Show();
    SetSize(bitmap.GetSize());
    CentreOnParent();
    m_timer.StartOnce(1200);
}

CSplashWnd::~CSplashWnd()
{
    if (s_current == this)
        s_current = nullptr;
}

void CSplashWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
}

void CSplashWnd::OnTimer(wxTimerEvent&)
{
    if (s_current == this)
        s_current = nullptr;
    Destroy();
}
