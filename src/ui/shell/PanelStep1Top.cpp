#include "ui/shell/PanelStep1Top.h"

#include "ui/shell/PageFactory.h"
#include "ui/shell/PanelPhotoInfo.h"
#include "ui/shell/UIRegistry.h"

#include "app/core/AppData.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>

CPanelStep1Top::CPanelStep1Top(wxWindow* parent, int id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL);
    RegisterUIWindow("CPanelStep1Top", this);
    m_firstSize = GetClientSize();
    m_explorer = CreatePage("CExplorerBar", this);
    m_info = new CPanelPhotoInfo(this);
    RegisterUIWindow("CExplorerBar", m_explorer);
    RegisterUIWindow("CPanelPhotoInfo", m_info);
    for (wxWindow* pane : {m_explorer, static_cast<wxWindow*>(m_info)})
        if (pane) {
            pane->SetSize(GetClientSize());
            pane->Hide();
        }
    // The transition effects are hidden at first: they are made when first shown or looked for.
    for (const char* name : {"CDialogTransitionEffect", "CTransitionListCtrl"})
        SetUIWindowMaker(name, [panel = wxWeakRef<CPanelStep1Top>(this)] {
            if (panel)
                panel->MakeTransitionEffect();
        });
    Bind(wxEVT_SIZE, &CPanelStep1Top::OnSize, this);
    Bind(wxEVT_PAINT, &CPanelStep1Top::OnPaint, this);
    ShowExplorer();
}

void CPanelStep1Top::MakeTransitionEffect()
{
    if (m_transitionMade)
        return;
    m_transitionMade = true;
    for (const char* name : {"CDialogTransitionEffect", "CTransitionListCtrl"})
        SetUIWindowMaker(name, nullptr);
    // Making a page is no change to the project.
    CAppData* data = GetAppData();
    const int modified = data->IsModified();
    // The page lays itself out from the size it is made at: it is made at the size the panel
    // had at first, in a hidden stand-in parent, and then moved here and fitted, so that it
    // looks as it would have had it been made with the panel.
    auto* cradle = new wxPanel(this, wxID_ANY, wxDefaultPosition, m_firstSize, wxBORDER_NONE);
    cradle->Hide();
    m_transition = CreatePage("CDialogTransitionEffect", cradle);
    if (m_transition)
        m_transition->Reparent(this);
    cradle->Destroy();
    data->SetModified(modified);
    if (!m_transition)
        return;
    RegisterUIWindow("CDialogTransitionEffect", m_transition);
    m_transition->SetSize(GetClientSize());
    m_transition->Hide();
}

wxWindow* CPanelStep1Top::GetTransitionEffect()
{
    MakeTransitionEffect();
    return m_transition;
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
    MakeTransitionEffect();
    ShowPane(m_transition);
}

void CPanelStep1Top::ShowPhotoInfo()
{
    m_info->MakePage();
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
