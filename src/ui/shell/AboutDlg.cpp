/*
 * Shows a bitmap in a borderless dialog sized to it; a left click, Escape or Return ends it with
 * wxID_CANCEL.
 */
#include "ui/shell/AboutDlg.h"

#include "ui/shell/LangWindow.h"

#include <wx/dcclient.h>

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, 100, "About VuvedIzarazide", wxDefaultPosition, wxDefaultSize, wxBORDER_NONE)
{
    LoadLangBitmap(m_bitmap, 166);
    if (m_bitmap.IsOk())
        SetClientSize(m_bitmap.GetSize());
    // The centre depends on the size, so this comes after SetClientSize.
    CentreOnParent();
    Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { EndModal(wxID_CANCEL); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_RETURN)
            EndModal(wxID_CANCEL);
        else
            event.Skip();
    });
    TranslateDialog(this, 100);
}

void CAboutDlg::OnPaint(wxPaintEvent&)
{
    // A paint handler has to create its wxPaintDC even with nothing to draw, or the area stays
    // marked for repainting.
    wxPaintDC dc(this);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0);
}
