/*
 * Makes the output option page once and keeps it centred in a white panel whenever the size
 * changes; without a factory for it the panel stays empty.
 */
#include "ui/shell/PanelPublishTop.h"

#include "ui/shell/PageFactory.h"
#include "ui/shell/UIRegistry.h"

CPanelPublishTop::CPanelPublishTop(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    SetBackgroundColour(*wxWHITE);
    m_page = CreatePage("CDlgOutputOption", this);
    if (m_page) {
        CentrePage();
        m_page->Show();
        RegisterUIWindow("CDlgOutputOption", m_page);
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CentrePage();
    });
}

void CPanelPublishTop::CentrePage()
{
    if (!m_page)
        return;
    const wxSize area = GetClientSize();
    const wxSize page = m_page->GetSize();
    // An 800 by 300 panel puts a 600 by 200 page at 100, 50.
    m_page->Move((area.x - page.x) / 2, (area.y - page.y) / 2);
}
