#include "publish/ui/DialogStepPublish.h"

#include "publish/ui/DlgPublish.h"
#include "ui/shell/PanelOutput.h"
#include "ui/shell/PanelPublishTop.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcclient.h>

CDialogStepPublish::CDialogStepPublish(wxWindow* parent)
    : wxPanel(parent, kDialogId, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    SetBackgroundColour(*wxWHITE);
    RegisterUIWindow("CDialogStepPublish", this);
    m_output = new CPanelOutput(this, CPanelOutput::kDialogId);
    m_output->Show();
    m_top = new CPanelPublishTop(this, CPanelPublishTop::kDialogId);
    m_top->Show();
    RegisterUIWindow("CPanelPublishTop", m_top);
    PlacePanels();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        PlacePanels();
    });
    // The theme mode may have changed while the step was away (a family switch, a project
    // opened); the publish page inside gets no show event of its own when the step is shown.
    Bind(wxEVT_SHOW, [](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        if (auto* publish = dynamic_cast<CDlgPublish*>(LookupUIWindow("CDlgPublish")))
            publish->UpdateXmlRow();
    });
}

void CDialogStepPublish::PlacePanels()
{
    // One column: the output kind fixed at 220 pixels, a gap of 8, the output page the rest.
    const wxSize area = GetClientSize();
    m_top->SetSize(0, 0, area.x, 220);
    m_output->SetSize(0, 228, area.x, std::max(0, area.y - 228));
}
