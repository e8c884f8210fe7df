/*
 * Builds the template step as a splitter with the operations panel on the left and the preview on
 * the right, and clamps the panel's width to 80 to 380 pixels at the start, while dragging and
 * when saving. The constructor makes sure a class list is loaded before it creates the two panels.
 * Automatic previews arrive as WM_THEME_AUTO_PREVIEW messages, and m_previewed remembers that one
 * has been asked for.
 */
#include "theme/ui/DialogStepThemeNew.h"

#include "app/core/AppData.h"
#include "theme/ui/DialogStepThemeNewOper.h"
#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>

CDialogStepThemeNew::CDialogStepThemeNew(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(250, 250, 250));
    RegisterUIWindow("CDialogStepThemeNew", this);
    CThemeTemplateManager* manager = GetThemeTemplateManager();
    // A project read before this step existed may already have chosen the family.
    if (manager->GetClassCount() == 0) {
        manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
        manager->LoadCurrentTemplate();
    }
    m_splitter = new wxSplitterWindow(this, 24502, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH);
    m_splitter->SetMinimumPaneSize(kMinOperWidth);
    m_oper = new CDialogStepThemeNewOper(m_splitter);
    m_preview = new CDialogStepThemeNewRightPanel(m_splitter);
    RegisterUIWindow("CDialogStepThemeNewRightPanel", m_preview);
    // StartOperWidth may ask m_oper for its best size, so the panel has to exist by now.
    m_splitter->SplitVertically(m_oper, m_preview, StartOperWidth());
    // Gravity 0 gives a change of window width to the preview and leaves the operations panel as
    // it is.
    m_splitter->SetSashGravity(0.0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_splitter, 1, wxEXPAND | wxTOP, 1);
    SetSizer(column);
    m_splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &CDialogStepThemeNew::OnSashChanging, this);
    // The width the user dragged to is kept for the next start.
    m_splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [](wxSplitterEvent& event) {
        event.Skip();
        GetAppData()->m_settings.SplitThemeOper =
            static_cast<unsigned>(std::clamp(event.GetSashPosition(), kMinOperWidth, kMaxOperWidth));
    });
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNew::OnViMessage, this);
    Bind(wxEVT_SHOW, &CDialogStepThemeNew::OnShow, this);
}

int CDialogStepThemeNew::StartOperWidth() const
{
    // The width the user chose last; before any choice, what the panel's controls ask for.
    const unsigned chosen = GetAppData()->m_settings.SplitThemeOper;
    // A stored 0, or another width outside 80 to 380, counts as no choice; a best size of 420 then
    // becomes 380.
    if (chosen >= static_cast<unsigned>(kMinOperWidth) && chosen <= static_cast<unsigned>(kMaxOperWidth))
        return static_cast<int>(chosen);
    return std::clamp(m_oper->GetBestSize().x, kMinOperWidth, kMaxOperWidth);
}

void CDialogStepThemeNew::OnSashChanging(wxSplitterEvent& event)
{
    event.SetSashPosition(std::clamp(event.GetSashPosition(), kMinOperWidth, kMaxOperWidth));
}

void CDialogStepThemeNew::OnAutoPreview()
{
    CAppData* data = GetAppData();
    if (data->GetPhotoCount() <= 0 || data->GetThemeMode() != 1) {
        // Forgetting the last preview lets the next message with photos in template mode start one
        // again.
        m_previewed = nullptr;
        return;
    }
    if (m_previewed)
        return;
    // The pointer serves as a flag and is not followed. With no current class it stays null, so a
    // later message tries again.
    m_previewed = GetThemeTemplateManager()->GetCurrentClassItem();
    if (m_previewed)
        m_preview->PreparePreview(false);
}

void CDialogStepThemeNew::OnShow(wxShowEvent& event)
{
    event.Skip();
    SendToDescendants(this, WM_THEME_STEP_SHOW, event.IsShown() ? 1 : 0, 0);
}

void CDialogStepThemeNew::OnViMessage(ViMessageEvent& event)
{
    if (event.GetMessage() == WM_THEME_AUTO_PREVIEW)
        OnAutoPreview();
    else
        event.Skip();
}
