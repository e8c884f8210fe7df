/*
 * Holds the publish page and the burn page over a painted gradient and shows one at a time. Both
 * are made in the constructor and either may be null, so the later steps test each pointer.
 */
#include "ui/shell/PanelOutput.h"

#include "ui/shell/PageFactory.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcbuffer.h>

CPanelOutput::CPanelOutput(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    RegisterUIWindow("CPanelOutput", this);
    m_publish = CreatePage("CDlgPublish", this);
    m_burn = CreatePage("CDlgBurnDisc", this);
    RegisterUIWindow("CDlgPublish", m_publish);
    RegisterUIWindow("CDlgBurnDisc", m_burn);
    PlacePages();
    Bind(wxEVT_SIZE, &CPanelOutput::OnSize, this);
    Bind(wxEVT_PAINT, &CPanelOutput::OnPaint, this);
    ShowPublishPage();
}

void CPanelOutput::PlacePages()
{
    const wxSize area = GetClientSize();
    for (wxWindow* page : {m_publish, m_burn})
        if (page)
            page->Move((area.x - page->GetSize().x) / 2, 20);
}

void CPanelOutput::ShowPublishPage()
{
    if (m_burn)
        m_burn->Hide();
    if (m_publish)
        m_publish->Show();
}

void CPanelOutput::ShowBurnPage()
{
    if (m_publish)
        m_publish->Hide();
    if (m_burn)
        m_burn->Show();
}

void CPanelOutput::OnSize(wxSizeEvent& event)
{
    event.Skip();
    PlacePages();
    // The gradient spans the full height, so a new size needs a full repaint; OnPaint covers
    // everything, so no erase is asked for.
    Refresh(false);
}

void CPanelOutput::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.GradientFillLinear(wxRect(GetClientSize()), *wxWHITE, wxColour(0xA6, 0xBF, 0xDA), wxSOUTH);
}
