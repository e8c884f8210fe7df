/*
 * Holds the preset and property panels in one shared place, one of them visible at a time, above
 * the music panel. It also receives the template manager's messages through m_target: when a
 * template has been loaded, the preset selection and the property editor are brought up to date.
 * The target is given to the manager in the constructor and withdrawn in the destructor.
 */
#include "theme/ui/DialogStepThemeNewOper.h"

#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/DialogStepThemeNewPresetPanel.h"
#include "theme/ui/DialogStepThemeNewPropertyPanel.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

CDialogStepThemeNewOper::CDialogStepThemeNewOper(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_target = WxMessageTarget::Create(this);
    ListenToManager();
    RegisterUIWindow("CDialogStepThemeNewOper", this);
    m_preset = new CDialogStepThemeNewPresetPanel(this);
    RegisterUIWindow("CDialogStepThemeNewPresetPanel", m_preset);
    m_property = new CDialogStepThemeNewPropertyPanel(this);
    RegisterUIWindow("CDialogStepThemeNewPropertyPanel", m_property);
    // Both panels have proportion 1 and a sizer skips hidden windows, so the visible one gets all
    // the room above the music.
    m_property->Hide();
    m_music = new CDialogStepThemeNewBkMusic(this);
    RegisterUIWindow("CDialogStepThemeNewBkMusic", m_music);
    m_music->SetMinSize(wxSize(-1, 170));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_preset, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
    column->Add(m_property, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2);
    column->Add(m_music, 0, wxEXPAND | wxALL, 2);
    SetSizer(column);
    // Bound once the panels exist, because OnViMessage uses them without a null check.
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNewOper::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDialogStepThemeNewOper::OnPaint, this);
}

CDialogStepThemeNewOper::~CDialogStepThemeNewOper()
{
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    // Another target set in the meantime is left alone; clearing our own keeps the manager from
    // holding a pointer to a destroyed object.
    if (manager->GetNotifyTarget() == m_target.get())
        manager->SetNotifyTarget(nullptr);
    m_target->Detach();
}

void CDialogStepThemeNewOper::ListenToManager()
{
    GetThemeTemplateManager()->SetNotifyTarget(m_target.get());
}

void CDialogStepThemeNewOper::ShowPresetPanel()
{
    m_property->Hide();
    m_preset->Show();
    // Show and Hide do not run the sizer by themselves; without Layout the shown panel would keep
    // its old size.
    Layout();
}

void CDialogStepThemeNewOper::ShowPropertyPanel()
{
    m_preset->Hide();
    m_property->Show();
    Layout();
}

void CDialogStepThemeNewOper::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() != WM_THEME_TEMPLATE_LOADED) {
        event.Skip();
        return;
    }
    m_preset->SyncSelection();
    m_property->RebuildEditor();
}

void CDialogStepThemeNewOper::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.GradientFillLinear(wxRect(size), wxColour(247, 250, 251), wxColour(224, 234, 243), wxSOUTH);
    dc.SetPen(wxPen(wxColour(192, 192, 192)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
}
