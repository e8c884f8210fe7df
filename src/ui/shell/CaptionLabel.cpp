/*
 * Draws one line of UTF-8 text over a background painted by the owner's callback, or over the
 * parent's plain colour when the callback is empty.
 */
#include "ui/shell/CaptionLabel.h"

#include <wx/dcbuffer.h>

CCaptionLabel::CCaptionLabel(wxWindow* parent, int id, std::function<void(wxDC&, const wxPoint&)> paintBackground)
    : m_paintBackground(std::move(paintBackground))
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; it also keeps the system from erasing
    // the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxSize(-1, 34), wxBORDER_NONE);
    Bind(wxEVT_PAINT, &CCaptionLabel::OnPaint, this);
}

void CCaptionLabel::SetText(const std::string& text)
{
    m_text = text;
    Refresh(true);
}

void CCaptionLabel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    if (m_paintBackground)
        m_paintBackground(dc, GetPosition());
    else {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    wxFont font(wxFontInfo(9).FaceName("Verdana"));
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = wxString::FromUTF8(m_text);
    // Centred in the band, with a light shadow one pixel up and left of the dark text.
    const int y = (GetClientSize().y - dc.GetCharHeight()) / 2;
    // The copy at 31 and y + 1 is drawn first so that the one at 30 and y covers it. In a band 34
    // high with characters 14 high, y is 10.
    dc.SetTextForeground(wxColour(0, 0, 0x60));
    dc.DrawText(text, 31, y + 1);
    dc.SetTextForeground(wxColour(0xCC, 0xCC, 0xCC));
    dc.DrawText(text, 30, y);
}
