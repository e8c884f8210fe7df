#include "ui/shell/SplashWnd.h"

#include "ui/shell/LangWindow.h"

#include <wx/dcclient.h>

namespace {

constexpr long kShowMs = 1200;
// A splash that is never painted (no display to show it on) still goes.
constexpr long kUnpaintedLimitMs = 10000;
constexpr int kRecheckMs = 100;

} // namespace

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
    m_created.Start();
    m_timer.StartOnce(kShowMs);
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
    if (!m_painted) {
        m_painted = true;
        m_shown.Start();
    }
}

void CSplashWnd::OnTimer(wxTimerEvent&)
{
    // The time counts from the first paint: the program may be busy making its pages while the
    // splash waits to be drawn, and the timer then fires as soon as the splash is seen.
    const long left = m_painted ? kShowMs - m_shown.Time() : 0;
    if (left > 0 || (!m_painted && m_created.Time() < kUnpaintedLimitMs)) {
        m_timer.StartOnce(m_painted ? static_cast<int>(left) : kRecheckMs);
        return;
    }
    if (s_current == this)
        s_current = nullptr;
    Destroy();
}
