#include "theme/ui/DialogStepThemeContainer.h"

#include "app/core/AppData.h"
#include "theme/ui/DialogStepTheme.h"
#include "theme/ui/DialogStepThemeNew.h"
#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/DialogStepThemeNewOper.h"
#include "theme/ui/DialogStepThemeNewPresetPanel.h"
#include "theme/ui/DialogStepThemeNewPropertyPanel.h"
#include "theme/ui/DialogThemeMusic.h"
#include "theme/ui/DialogThemeOption.h"
#include "theme/ui/DlgSwitchThemeMode.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/model/ThemeTemplateManager.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "ui/flash/ShockwaveFlash.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/PanelWorkspace.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

CDialogStepThemeContainer::CDialogStepThemeContainer(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The workspace registers the page as well; the panes look for it while it is being built.
    RegisterUIWindow("CDialogStepThemeContainer", this);
    m_strip = new CImageButtonStrip(this, wxID_ANY, wxDefaultPosition, wxSize(339, 40));
    const ImageButtonRecord buttons[2] = {{1, 0, 0, 0, 156, 38, 24001}, {1, 1, 158, 0, 169, 38, 24002}};
    const unsigned bitmaps[4] = {24516, 24515, 24513, 24514};
    m_strip->SetButtons(2, buttons, bitmaps);
    m_strip->SetNotify(this, WM_THEME_CONTAINER_STRIP);
    m_strip->CreateToolTips(0);
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->AddSpacer(266);
    strip->Add(m_strip, 0, wxALIGN_TOP);
    m_basic = new CDialogStepTheme(this);
    m_template = new CDialogStepThemeNew(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(strip, 0, wxEXPAND | wxBOTTOM, 0);
    column->SetItemMinSize(strip, wxSize(-1, 40));
    column->Add(m_basic, 1, wxEXPAND);
    column->Add(m_template, 1, wxEXPAND);
    SetSizer(column);
    TranslateDialog(this, kDialogId);

    const bool templateMode = GetAppData()->GetThemeMode() == 1;
    m_template->Show(templateMode);
    m_basic->Show(!templateMode);
    UpdateFamilyButtons();

    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeContainer::OnViMessage, this);
    Bind(wxEVT_SHOW, &CDialogStepThemeContainer::OnShow, this);
    Bind(wxEVT_PAINT, &CDialogStepThemeContainer::OnPaint, this);
    // Leaving the Theme step for the photos or publishing carries the music list over.
    CPanelWorkspace::SetLeaveThemeStepHandler([] {
        if (auto* container = LookupThemeWindow<CDialogStepThemeContainer>("CDialogStepThemeContainer"))
            container->SyncMusicLists();
    });
    // The Theme step shows its preview in a player: its web view is readied while the user is
    // still elsewhere. Only once this page's controls are made: the toolkit opens a module for
    // some of them, which waits while the web view's libraries load.
    CShockwaveFlash::PrepareInBackground();
}

void CDialogStepThemeContainer::UpdateFamilyButtons()
{
    // The step shown is the one that cannot be chosen again.
    m_strip->EnableAllButtons(0);
    m_strip->DisableButton(GetAppData()->GetThemeMode() == 1 ? 1 : 0, 1);
}

bool CDialogStepThemeContainer::SelectThemeMode(int themeMode)
{
    CAppData* data = GetAppData();
    if (themeMode != 0 && themeMode != 1)
        return false;
    if (themeMode == data->GetThemeMode())
        return false;
    if (!data->m_settings.bDonotShowSwitchThemeTip) {
        CDlgSwitchThemeMode tip(wxGetTopLevelParent(this));
        if (tip.ShowModal() != wxID_OK)
            return false;
    }
    // Carried over from the step shown to the other one while the mode still names the shown one.
    SyncMusicLists();
    SyncOptions();
    data->SetThemeMode(themeMode);
    if (themeMode == 1) {
        m_basic->Hide();
        m_template->Show();
    } else {
        m_template->Hide();
        m_basic->Show();
    }
    Layout();
    UpdateFamilyButtons();
    if (themeMode == 1) {
        CThemeTemplateManager* manager = GetThemeTemplateManager();
        if (!manager->GetCurrentClassItem()) {
            manager->LoadClassList(CThemeTemplateManager::kClassListFile, false);
            if (auto* oper = m_template->GetOper())
                oper->ListenToManager();
            manager->LoadCurrentTemplate();
            if (auto* presets = LookupThemeWindow<CDialogStepThemeNewPresetPanel>("CDialogStepThemeNewPresetPanel"))
                SendViMessage(presets, WM_LANGUAGE_CHANGED);
            if (auto* properties =
                    LookupThemeWindow<CDialogStepThemeNewPropertyPanel>("CDialogStepThemeNewPropertyPanel"))
                properties->RebuildEditor();
            // The rebuilt editor shows the template's values; the album's are the ones to keep.
            if (auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd"))
                editor->SyncFromProject();
        }
        m_template->SetImagesFlag(1);
    }
    // The template step previews once when it comes with photos; leaving it forgets that preview.
    wxQueueEvent(m_template, new ViMessageEvent(WM_THEME_AUTO_PREVIEW, 0, 0));
    return true;
}

void CDialogStepThemeContainer::SyncMusicLists()
{
    auto* templateMusic = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    auto* basicMusic = LookupThemeWindow<CDialogThemeMusic>("CDialogThemeMusic");
    // Both panes write every change into the project at once, so both show the project's list.
    if (templateMusic)
        templateMusic->LoadMusicList();
    if (basicMusic)
        basicMusic->LoadMusicList();
}

void CDialogStepThemeContainer::SyncOptions()
{
    auto* options = LookupThemeWindow<CDialogThemeOption>("CDialogThemeOption");
    auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd");
    if (!options || !editor)
        return;
    if (GetAppData()->GetThemeMode() == 1) {
        editor->SyncToProject();
        options->LoadOptions();
    } else {
        options->SaveOptions();
        editor->SyncFromProject();
    }
}

void CDialogStepThemeContainer::ShowStepForThemeStyle()
{
    const bool templateMode = GetAppData()->GetThemeMode() == 1;
    if (templateMode) {
        m_basic->Hide();
        m_template->Show();
    } else {
        m_template->Hide();
        m_basic->Show();
    }
    UpdateFamilyButtons();
    Layout();
}

void CDialogStepThemeContainer::OnShow(wxShowEvent& event)
{
    event.Skip();
    m_template->SetImagesFlag(1);
    SendToDescendants(this, WM_THEME_STEP_SHOW, event.IsShown() ? 1 : 0, 0);
    if (event.IsShown())
        wxQueueEvent(m_template, new ViMessageEvent(WM_THEME_AUTO_PREVIEW, 0, 0));
}

void CDialogStepThemeContainer::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(250, 250, 250)));
    dc.Clear();
    const wxSize size = GetClientSize();
    dc.GradientFillLinear(wxRect(0, 0, size.x, 40), wxColour(236, 241, 248), wxColour(210, 222, 238), wxSOUTH);
}

void CDialogStepThemeContainer::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_PROJECT_LOADED: {
        ShowStepForThemeStyle();
        // Reading a project may have loaded another template, or another family's class list.
        if (auto* oper = m_template->GetOper())
            oper->ListenToManager();
        if (auto* presets = LookupThemeWindow<CDialogStepThemeNewPresetPanel>("CDialogStepThemeNewPresetPanel"))
            SendViMessage(presets, WM_LANGUAGE_CHANGED);
        if (auto* properties = LookupThemeWindow<CDialogStepThemeNewPropertyPanel>("CDialogStepThemeNewPropertyPanel"))
            properties->RebuildEditor();
        if (auto* music = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic"))
            music->LoadMusicList();
        m_template->SetImagesFlag(1);
        return;
    }
    case WM_THEME_CONTAINER_STRIP: SelectThemeMode(event.GetWParam() == 0 ? 0 : 1); return;
    case WM_LANGUAGE_CHANGED: TranslateDialog(this, kDialogId); return;
    default: event.Skip();
    }
}
