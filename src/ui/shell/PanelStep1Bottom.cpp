/*
 * Makes the album photo page once and stretches it over the black panel, again at each size
 * change; without a page only the black background shows.
 */
#include "ui/shell/PanelStep1Bottom.h"

#include "ui/shell/PageFactory.h"

CPanelStep1Bottom::CPanelStep1Bottom(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    SetBackgroundColour(*wxBLACK);
    m_page = CreatePage("CDialogAlbumPhoto", this);
    if (m_page) {
        m_page->SetSize(GetClientSize());
        m_page->Show();
    }
    Bind(wxEVT_SIZE, &CPanelStep1Bottom::OnSize, this);
}

void CPanelStep1Bottom::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_page)
        m_page->SetSize(GetClientSize());
}
