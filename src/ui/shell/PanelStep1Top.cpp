#include "ui/shell/PanelStep1Top.h"

#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelPhotoInfo.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcclient.h>

CPanelStep1Top::CPanelStep1Top(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    RegisterUIWindow("CPanelStep1Top", this);
    m_explorer = CreatePage("CExplorerBar", this);
    m_transition = CreatePage("CDialogTransitionEffect", this);
    m_info = new CPanelPhotoInfo(this);
    RegisterUIWindow("CExplorerBar", m_explorer);
    RegisterUIWindow("CDialogTransitionEffect", m_transition);
    RegisterUIWindow("CPanelPhotoInfo", m_info);
    for (wxWindow* pane : {m_explorer, m_transition, static_cast<wxWindow*>(m_info)})
        if (pane) {
            pane->SetSize(GetClientSize());
            pane->Hide();
        }
    Bind(wxEVT_SIZE, &CPanelStep1Top::OnSize, this);
    Bind(wxEVT_PAINT, &CPanelStep1Top::OnPaint, this);
    ShowExplorer();
}

void CPanelStep1Top::ShowPane(wxWindow* pane)
{
    // Switching to the pane already shown hides nothing, so it does not flicker.
    if (!pane || pane->IsShown())
        return;
    for (wxWindow* each : {m_explorer, m_transition, static_cast<wxWindow*>(m_info)})
        if (each)
            each->Hide();
    pane->Show();
}

void CPanelStep1Top::ShowExplorer()
{
    ShowPane(m_explorer);
}

void CPanelStep1Top::ShowTransitionEffect()
{
    ShowPane(m_transition);
}

void CPanelStep1Top::ShowPhotoInfo()
{
    ShowPane(m_info);
}

void CPanelStep1Top::OnSize(wxSizeEvent& event)
{
    event.Skip();
    for (wxWindow* pane : {m_explorer, m_transition, static_cast<wxWindow*>(m_info)})
        if (pane)
            pane->SetSize(GetClientSize());
}

void CPanelStep1Top::OnPaint(wxPaintEvent&)
{
    // The panes cover the whole area; a red fill shows any gap they leave.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(255, 16, 16)));
    dc.Clear();
}
