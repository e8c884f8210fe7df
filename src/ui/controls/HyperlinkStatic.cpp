/*
 * Draws a clickable text link and opens its URL through the UI services. Create works out the
 * label, URL, link font and event bindings, then shrinks the window to its text; later changes to
 * the URL or label fit it again. Mouse events only change the hover state and ask for a repaint,
 * and Draw picks the colour from the hover and visited flags at that moment. A release inside the
 * window goes to OpenLinkNow, which marks the link visited on success or shows an error box on
 * failure.
 */
#include "ui/controls/HyperlinkStatic.h"

#include "platform/core/UIServices.h"
#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <cstdio>

CHyperlinkStatic::CHyperlinkStatic(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

bool CHyperlinkStatic::Create(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                              long style)
{
    // The alignment bits are kept for FitWindowToText and Draw, and taken out of the style so that
    // the base window does not read them as window styles.
    m_align = style & (wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, (style & ~m_align) | wxBORDER_NONE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A URL given through SetURL before Create is kept, whatever the label says. With neither a
    // URL nor a label, both stay empty.
    wxWindow::SetLabel(label);
    // The URL and the text stand in for each other when one of them is empty.
    if (m_url.empty())
        m_url = FromWx(label);
    if (label.empty())
        wxWindow::SetLabel(ToWx(m_url));
    // The link font is a copy taken here, before FitWindowToText measures with it. A later change
    // of the window's font does not reach it.
    m_linkFont = GetFont();
    m_linkFont.SetUnderlined(m_underline);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &CHyperlinkStatic::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CHyperlinkStatic::OnEnter, this);
    // Motion shares the enter handler, so hovering also starts when the first event seen is a
    // move. The handler's flag test keeps further moves from repainting.
    Bind(wxEVT_MOTION, &CHyperlinkStatic::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CHyperlinkStatic::OnLeave, this);
    Bind(wxEVT_LEFT_UP, &CHyperlinkStatic::OnLeftUp, this);
    FitWindowToText();
    SetToolTip(ToWx(m_url));
    return true;
}

void CHyperlinkStatic::SetURL(const std::string& url)
{
    m_url = url;
    // Before Create there is no window to size, so just the URL is stored and Create picks it up.
    if (GetHandle()) {
        FitWindowToText();
        SetToolTip(ToWx(m_url));
    }
}

void CHyperlinkStatic::SetColors(const wxColour& link, const wxColour& visited, const wxColour& hover)
{
    m_link = link;
    m_visitedColour = visited;
    m_hoverColour = hover.IsOk() ? hover : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    if (GetHandle())
        Refresh();
}

void CHyperlinkStatic::SetVisitedState(bool visited)
{
    // Does not repaint by itself; OpenLinkNow calls Refresh after it.
    m_visited = visited;
}

void CHyperlinkStatic::SetFitToText(bool fit)
{
    // Takes effect at the next fit. Create already fits, so turn this off before Create to keep
    // the size given there.
    m_fitToText = fit;
}

void CHyperlinkStatic::SetLabel(const wxString& label)
{
    // The URL stays as it was, so a translated label still leads to the same place.
    wxWindow::SetLabel(label);
    // A new text (a translation) gets the room it needs, as the first one did.
    FitWindowToText();
    Refresh();
}

wxColour CHyperlinkStatic::GetCurrentColour() const
{
    // Hovering wins over visited, which wins over the plain link colour.
    if (m_hover)
        return m_hoverColour;
    return m_visited ? m_visitedColour : m_link;
}

// Resizes the window to its text and moves it so that the text stays where the alignment put it. A
// 200x40 window at (10, 10) with 80x16 text, centred both ways, becomes 80x16 at (70, 22);
// right-aligned without vertical centring, it lands at (130, 10). Fitting the same text again
// changes nothing.
void CHyperlinkStatic::FitWindowToText()
{
    if (!m_fitToText || !GetHandle())
        return;
    wxClientDC dc(this);
    dc.SetFont(m_linkFont);
    const wxSize text = dc.GetMultiLineTextExtent(GetLabel());
    wxRect r = GetRect();
    if (m_align & wxALIGN_CENTER_VERTICAL)
        r.y += (r.height - text.y) / 2;
    r.height = text.y;
    if (m_align & wxALIGN_CENTER_HORIZONTAL)
        r.x += (r.width - text.x) / 2;
    else if (m_align & wxALIGN_RIGHT)
        r.x += r.width - text.x;
    r.width = text.x;
    SetSize(r);
    // The minimum size makes a sizer leave room for the whole text.
    SetMinSize(r.GetSize());
}

void CHyperlinkStatic::Draw(wxDC& dc)
{
    // Nothing is erased: the parent's background (a skin, a gradient) shows around the text.
    dc.SetFont(m_linkFont);
    dc.SetTextForeground(GetCurrentColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize text = dc.GetMultiLineTextExtent(GetLabel());
    const wxSize client = GetClientSize();
    // These offsets matter when fitting is off; in a fitted window they come out as 0.
    int x = 0;
    if (m_align & wxALIGN_CENTER_HORIZONTAL)
        x = (client.x - text.x) / 2;
    else if (m_align & wxALIGN_RIGHT)
        x = client.x - text.x;
    const int y = (m_align & wxALIGN_CENTER_VERTICAL) ? (client.y - text.y) / 2 : 0;
    dc.DrawText(GetLabel(), x, y);
}

void CHyperlinkStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void CHyperlinkStatic::OnEnter(wxMouseEvent& event)
{
    if (!m_hover) {
        m_hover = true;
        Refresh();
    }
    event.Skip();
}

void CHyperlinkStatic::OnLeave(wxMouseEvent& event)
{
    if (m_hover) {
        m_hover = false;
        Refresh();
    }
    event.Skip();
}

void CHyperlinkStatic::OnLeftUp(wxMouseEvent& event)
{
    if (wxRect(GetClientSize()).Contains(event.GetPosition()))
        OpenLinkNow();
}

void CHyperlinkStatic::OpenLinkNow()
{
    // The link counts as visited only when the opener reports success.
    if (GetUIServices().OpenUrl(m_url)) {
        SetVisitedState(true);
        Refresh();
        return;
    }
    wxBell();
    // The desktop's opener reports no error code; a missing handler is by far the likeliest cause.
    ShowOpenError(31);
}

std::string CHyperlinkStatic::GetOpenErrorText(int code)
{
    switch (code) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30: return "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: {
        // The fixed words take 26 characters and an int at most 11, so 64 bytes always hold the
        // text.
        char text[64];
        std::snprintf(text, sizeof text, "Unknown Error (%d) occurred.", code);
        return text;
    }
    }
}

void CHyperlinkStatic::ShowOpenError(int code)
{
    GetUIServices().MessageBox(TranslateControlWord("Unable to open hyperlink:") + "\n\n" + GetOpenErrorText(code),
                               TranslateControlWord("Error"), UIServices::OK | UIServices::ICONWARNING);
}
