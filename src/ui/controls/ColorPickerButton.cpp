/*
 * Paints the swatch button, turns mouse and keyboard input into a run of the modal popup, and
 * passes the chosen colour on. A press sets m_pushed and a release inside the window queues
 * ShowPopup(), while Space and Enter call it directly. ShowPopup() hands an accepted index to
 * ApplyChosenIndex(), which looks the colour up in the shared table. Draw() reads the colour, the
 * pushed flag, the enabled state and the focus afresh, so a change of state needs only a
 * Refresh().
 */
#include "ui/controls/ColorPickerButton.h"

#include "platform/core/Messages.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/controls/ColorPopupDialog.h"
#include "ui/controls/ColorTable.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

CColorPickerButton::CColorPickerButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CColorPickerButton::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    // wxWANTS_CHARS lets Enter reach OnKey() instead of being taken by dialog navigation. The full
    // repaint is needed because frame and arrow are placed from the right and bottom edges.
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_NONE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // wxAutoBufferedPaintDC in OnPaint() requires this background style; Draw() therefore has to
    // fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorPickerButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorPickerButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double-click, not as another left-down.
    // Without this binding m_pushed would stay false and the second release would be ignored.
    Bind(wxEVT_LEFT_DCLICK, &CColorPickerButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColorPickerButton::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CColorPickerButton::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &CColorPickerButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CColorPickerButton::OnFocus, this);
    return true;
}

wxColour CColorPickerButton::ToColour(std::uint32_t color)
{
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::uint32_t CColorPickerButton::FromColour(const wxColour& colour)
{
    return CColorTable::MakeColor(colour.Red(), colour.Green(), colour.Blue());
}

void CColorPickerButton::SetColor(std::uint32_t color)
{
    m_color = color;
    Refresh();
}

void CColorPickerButton::ShowPopup()
{
    CColorPopupDialog popup(this);
    if (popup.ShowModal() == wxID_OK)
        ApplyChosenIndex(popup.GetChosenIndex());
}

void CColorPickerButton::ApplyChosenIndex(int index)
{
    if (index < 0 || index >= CColorTable::kCount)
        return;
    // The popup has already updated the table, so a colour from the full dialog is in its slot by
    // now and a plain lookup is enough.
    m_color = CColorTable::Shared().GetColor(index);
    Refresh(true);
    if (wxWindow* parent = GetParent()) {
        // Queued, so the parent handles it after this call has returned; wxQueueEvent() takes
        // ownership of the event.
        wxQueueEvent(parent,
                     new ViMessageEvent(WM_COLOR_PICKED, m_color, static_cast<std::intptr_t>(wxids::FromWx(GetId()))));
    }
}

void CColorPickerButton::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int left = 0, top = 0, right = size.x, bottom = size.y;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxPen grey(wxColour(128, 128, 128));
    const wxPen black(*wxBLACK);
    const wxPen white(*wxWHITE);
    const bool enabled = IsEnabled();

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, right, bottom);

    int shift = 0;
    dc.SetPen(grey);
    if (m_pushed) {
        dc.DrawLine(left, bottom - 1, left, top);
        dc.DrawLine(left, top, right - 1, top);
        shift = 1;
    } else {
        const wxPoint frame[] = {
            {left, bottom - 1}, {left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        dc.DrawLines(5, frame);
    }
    // From here on the content moves one pixel right and down while pushed; background and frame
    // above stay in place. The origin must be reset at the end, or later drawing on this dc would
    // be shifted too.
    dc.SetDeviceOrigin(shift, shift);

    // The separator before the arrow.
    dc.SetPen(white);
    dc.DrawLine(right - 10, top + 4, right - 10, bottom - 4);
    dc.SetPen(grey);
    dc.DrawLine(right - 11, top + 4, right - 11, bottom - 4);

    // The drop arrow: three rows narrowing to a point.
    const int y = bottom / 2;
    dc.SetPen(enabled ? black : grey);
    // DrawLine() leaves out its end point, so the rows are five pixels (right - 4 to right - 8),
    // three pixels and one point, all centred on right - 6.
    dc.DrawLine(right - 4, y - 1, right - 9, y - 1);
    dc.DrawLine(right - 5, y, right - 8, y);
    dc.SetPen(enabled ? black : white);
    dc.DrawPoint(right - 6, y + 1);
    if (!enabled) {
        dc.SetPen(white);
        dc.DrawPoint(right - 4, y - 1);
        dc.DrawPoint(right - 5, y);
    }

    if (enabled) {
        dc.SetPen(grey);
        dc.SetBrush(wxBrush(ToColour(m_color)));
        // A wxRect made from two points includes both corners: a 60 x 20 client gives (5,4) to
        // (44,15), a swatch of 40 x 12.
        dc.DrawRectangle(wxRect(wxPoint(left + 5, top + 4), wxPoint(right - 16, bottom - 5)));
    }

    if (HasFocus()) {
        dc.SetPen(black);
        // Every second pixel is set, which makes the focus rectangle dotted.
        for (int x = left + 3; x < right - 4; x += 2) {
            dc.DrawPoint(x, top + 3);
            dc.DrawPoint(x, bottom - 4);
        }
        for (int yy = top + 3; yy < bottom - 4; yy += 2) {
            dc.DrawPoint(left + 3, yy);
            dc.DrawPoint(right - 4, yy);
        }
    }
    dc.SetDeviceOrigin(0, 0);
}

void CColorPickerButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CColorPickerButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    m_pushed = true;
    SetFocus();
    Refresh();
    // Paints the pushed look at once instead of waiting for the next paint event.
    Update();
}

void CColorPickerButton::OnLeftUp(wxMouseEvent& event)
{
    // Read before it is cleared: only a press that began on this button may open the popup.
    const bool wasPushed = m_pushed;
    m_pushed = false;
    Refresh();
    if (wasPushed && wxRect(GetClientSize()).Contains(event.GetPosition()))
        CallAfter([this] { ShowPopup(); });
}

void CColorPickerButton::OnKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        ShowPopup();
    else
        event.Skip();
}

void CColorPickerButton::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
