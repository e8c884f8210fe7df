/*
 * Keeps a position within a range and paints it as a bordered bar with centred text. Fraction
 * turns position and range into a share, which SetPos, GetDisplayText and Draw each convert for
 * their own use. SetPos only schedules a repaint; the paint handler later calls Draw, which works
 * out the split afresh from the current size. The stored filled width therefore serves to spot
 * visible changes and does not steer the drawing.
 */
#include "ui/controls/TextProgressCtrl.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/dcbuffer.h>

#include <cstdio>

const wxColour CTextProgressCtrl::kBarColour(100, 130, 210);
const wxColour CTextProgressCtrl::kBackgroundColour(220, 240, 230);
const wxColour CTextProgressCtrl::kTextOverBackground(100, 130, 210);
const wxColour CTextProgressCtrl::kTextOverBar(220, 240, 230);
const wxColour CTextProgressCtrl::kBorderColour(127, 157, 185);

CTextProgressCtrl::CTextProgressCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CTextProgressCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Draw covers the whole client area, so no separate erase is wanted, and wxAutoBufferedPaintDC
    // requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTextProgressCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CTextProgressCtrl::OnSize, this);
    return true;
}

// Not clamped: with the range 0 to 100, position 150 gives 1.5 and -10 gives -0.1, so a caller
// that needs a limit applies it itself. An empty range counts as 0 to avoid dividing by zero.
double CTextProgressCtrl::Fraction() const
{
    if (m_upper == m_lower)
        return 0.0;
    return static_cast<double>(m_pos - m_lower) / static_cast<double>(m_upper - m_lower);
}

int CTextProgressCtrl::SetPos(int pos)
{
    if (!GetHandle())
        return -1;
    const int old = m_pos;
    m_pos = pos;
    // Truncated to whole pixels: at a client width of 50 and the range 0 to 100, positions 50 and
    // 51 both give 25, so the second step repaints nothing.
    const int filled = static_cast<int>(Fraction() * GetClientSize().x);
    if (filled != m_filledWidth) {
        m_filledWidth = filled;
        ++m_redraws;
        // Repainted with the next frame, not at once: painting at once first waits for the
        // display server to finish all it was sent, which holds the windows up whenever it is
        // busy, and progress arrives through the event loop, which repaints right after.
        Refresh(true);
    }
    return old;
}

int CTextProgressCtrl::SetStep(int step)
{
    const int old = m_step;
    m_step = step;
    return old;
}

void CTextProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    Refresh();
}

void CTextProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

void CTextProgressCtrl::SetText(const std::string& text)
{
    m_text = text;
    Refresh(true);
}

void CTextProgressCtrl::SetLabel(const wxString& label)
{
    const std::string text = FromWx(label);
    if (text != m_text) {
        m_text = text;
        Refresh();
    }
}

wxString CTextProgressCtrl::GetLabel() const
{
    return ToWx(m_text);
}

std::string CTextProgressCtrl::GetDisplayText() const
{
    if (!m_text.empty())
        return m_text;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(Fraction() * 100));
    return percent;
}

void CTextProgressCtrl::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBorderColour));
    dc.DrawRectangle(0, 0, client.x, client.y);
    const wxRect inner(1, 1, client.x - 2, client.y - 2);
    if (inner.width <= 0 || inner.height <= 0)
        return;
    // A client width of 102 at 25% leaves an inner width of 100: the bar covers x 1 to 25 and the
    // rest takes 75 pixels from x 26. The clamp below keeps positions outside the range within the
    // border.
    const int filled = static_cast<int>(inner.width * Fraction());
    const wxRect bar(inner.x, inner.y, std::max(0, std::min(filled, inner.width)), inner.height);
    const wxRect rest(bar.GetRight() + 1, inner.y, inner.width - bar.width, inner.height);
    dc.SetBrush(wxBrush(kBarColour));
    if (bar.width > 0)
        dc.DrawRectangle(bar);
    dc.SetBrush(wxBrush(kBackgroundColour));
    if (rest.width > 0)
        dc.DrawRectangle(rest);

    // The text twice, each time clipped to one part, so it reads over both colours.
    const wxString text = ToWx(GetDisplayText());
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = dc.GetTextExtent(text);
    const int x = inner.x + (inner.width - extent.x) / 2;
    const int y = inner.y + (inner.height - extent.y) / 2;
    if (bar.width > 0) {
        wxDCClipper clip(dc, bar);
        dc.SetTextForeground(kTextOverBar);
        dc.DrawText(text, x, y);
    }
    if (rest.width > 0) {
        wxDCClipper clip(dc, rest);
        dc.SetTextForeground(kTextOverBackground);
        dc.DrawText(text, x, y);
    }
}

void CTextProgressCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CTextProgressCtrl::OnSize(wxSizeEvent& event)
{
    // The stored width belongs to the old size; -1 matches no normal fill, so the next SetPos
    // repaints.
    m_filledWidth = -1;
    Refresh();
    event.Skip();
}
