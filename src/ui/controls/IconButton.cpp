/*
 * Draws a push button with an icon and caption on top of the native button face, and turns mouse
 * and key input into a wxEVT_BUTTON event. A press sets m_pushed and captures the mouse; the
 * release clears both and clicks if the pointer is still inside. Draw reads the pushed, enabled
 * and focus states afresh on each paint, so the handlers just change state and call Refresh. The
 * layout comes from ComputeGeometry, which needs no window.
 */
#include "ui/controls/IconButton.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include <algorithm>

CIconButton::CIconButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, label, pos, size);
}

bool CIconButton::Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size)
{
    // wxWANTS_CHARS lets Enter reach OnKey instead of being taken by the dialog. The full repaint
    // on resize is needed because the centred parts move with the size.
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_NONE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetLabel(label);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CIconButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CIconButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click, so without this line it would be
    // lost.
    Bind(wxEVT_LEFT_DCLICK, &CIconButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CIconButton::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &CIconButton::OnLeave, this);
    Bind(wxEVT_KEY_DOWN, &CIconButton::OnKey, this);
    Bind(wxEVT_SET_FOCUS, &CIconButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CIconButton::OnFocus, this);
    return true;
}

bool CIconButton::SetIcon(unsigned iconId, int cx, int cy)
{
    // The old icon is dropped first, so a failed load leaves the button without one.
    m_icon = wxBitmap();
    m_iconSize = wxSize();
    const wxBitmap loaded = LoadControlBitmap(iconId);
    if (!loaded.IsOk() || cx <= 0 || cy <= 0)
        return false;
    wxImage image = loaded.ConvertToImage();
    if (image.GetWidth() != cx || image.GetHeight() != cy)
        image.Rescale(cx, cy, wxIMAGE_QUALITY_HIGH);
    m_icon = wxBitmap(image);
    m_iconSize = wxSize(cx, cy);
    if (GetHandle())
        Refresh();
    return true;
}

wxRect CIconButton::FocusRect(const wxRect& item)
{
    const int smaller = std::min(item.width, item.height);
    // The two cases meet smoothly: 15 / 4 is already 3, while a side of 10 gives 2.
    const int inset = smaller < 16 ? smaller / 4 : 3;
    wxRect focus = item;
    return focus.Deflate(inset);
}

CIconButton::Geometry CIconButton::ComputeGeometry(const wxSize& client, const wxSize& icon, int textWidth,
                                                   bool hasCaption)
{
    Geometry g;
    g.icon.y = (client.y - icon.y) >> 1;
    g.icon.x = hasCaption ? kMargin : (client.x - icon.x) >> 1;
    // With an icon, the text is centred between the end of the icon's space and the right edge.
    // Client width 120, icon 16 and text 40 give 8 + 52 / 2 + 16 + 4 = 54. Text that is too wide
    // starts at 28 and runs off to the right.
    if (icon.x > 0)
        g.textX = kSpacing + std::max(0, client.x - kSpacing - icon.x - kMargin - textWidth) / 2 + icon.x + kMargin;
    else
        g.textX = (client.x - textWidth) / 2;
    g.focus = FocusRect(wxRect(client));
    return g;
}

void CIconButton::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const wxRect item(client);
    wxWindow* parent = GetParent();
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    int flags = 0;
    if (m_pushed)
        flags |= wxCONTROL_PRESSED;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawPushButton(this, dc, item, flags);

    // While pushed, the icon and caption move one pixel right and down; the focus rectangle stays
    // put.
    const int shift = m_pushed ? 1 : 0;
    const wxString caption = GetLabel();
    dc.SetFont(GetFont());
    // Measured and drawn without the mnemonic mark, so "&Save" takes the width of "Save".
    const wxString shown = wxControl::RemoveMnemonics(caption);
    const wxSize text = dc.GetTextExtent(shown);
    const Geometry g = ComputeGeometry(client, m_icon.IsOk() ? m_iconSize : wxSize(0, 0), text.x, !caption.empty());
    if (m_icon.IsOk()) {
        const wxBitmap icon = IsEnabled() ? m_icon : m_icon.ConvertToDisabled();
        dc.DrawBitmap(icon, g.icon.x + shift, g.icon.y + shift, true);
    }
    if (!caption.empty()) {
        dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(160, 160, 160));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(shown, g.textX + shift, (client.y - text.y) / 2 - 1 + shift);
    }
    if (IsEnabled() && HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc, g.focus);
}

void CIconButton::OnPaint(wxPaintEvent&)
{
    // The buffered DC relies on the wxBG_STYLE_PAINT set in Create.
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CIconButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    m_pushed = true;
    SetFocus();
    CaptureMouse();
    Refresh();
}

void CIconButton::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    const bool wasPushed = m_pushed;
    // The button is up again before Click, so a handler that opens a dialog does not leave it
    // looking pressed.
    m_pushed = false;
    Refresh();
    if (wasPushed && wxRect(GetClientSize()).Contains(event.GetPosition()))
        Click();
}

void CIconButton::OnLeave(wxMouseEvent& event)
{
    // Dragging out does not cancel the press; OnLeftUp decides by where the button is released.
    event.Skip();
}

void CIconButton::OnKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        Click();
    else
        event.Skip();
}

void CIconButton::OnFocus(wxFocusEvent& event)
{
    // The focus rectangle depends on HasFocus, so both gaining and losing focus need a repaint.
    Refresh();
    event.Skip();
}

void CIconButton::Click()
{
    // The event is processed at once, so the handler has run by the time Click returns.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}
