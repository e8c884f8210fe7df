/*
 * Paints a caption bar with a horizontal gradient and bold white text over a shadow.
 * SetCaptionText() only stores the text and asks for a repaint; Draw() converts it and does all
 * the painting, on whatever dc it is given.
 */
#include "ui/controls/GradientCaption.h"

#include "platform/wx/WxIds.h"
#include "ui/controls/ControlResources.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

CGradientCaption::CGradientCaption(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, pos, size);
}

bool CGradientCaption::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
{
    if (!wxWindow::Create(parent, wxids::ToWx(id), pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Required by wxAutoBufferedPaintDC; the gradient covers the whole client area, so no erased
    // background is needed.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CGradientCaption::OnPaint, this);
    return true;
}

void CGradientCaption::SetCaptionText(const std::string& text)
{
    m_text = text;
    Refresh(true);
}

void CGradientCaption::Draw(wxDC& dc)
{
    const wxRect client(GetClientSize());
    dc.GradientFillLinear(client, wxColour(172, 196, 221), *wxWHITE, wxEAST);
    wxFont font(wxFontInfo(10).Bold().FaceName("Verdana"));
    if (!font.IsOk())
        font = wxFont(wxFontInfo(10).Bold());
    // Null when no graphics context can be made for this kind of dc; the plain dc branch then
    // draws the text.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    const wxString text = ToWx(m_text);
    if (gc) {
        // The shadow goes first, one pixel right of and below the white text. At alpha 200 of 255
        // the gradient shows through a little.
        gc->SetFont(font, wxColour(0, 0, 0, 200));
        gc->DrawText(text, 18, 4);
        gc->SetFont(font, *wxWHITE);
        gc->DrawText(text, 17, 3);
    } else {
        dc.SetFont(font);
        // Solid grey stands in for the translucent black of the other branch.
        dc.SetTextForeground(wxColour(60, 60, 60));
        dc.DrawText(text, 18, 4);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 17, 3);
    }
}

void CGradientCaption::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}
