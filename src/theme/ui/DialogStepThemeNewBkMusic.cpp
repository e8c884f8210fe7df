/*
 * Puts the music list and its button bar in a titled box, and adds one step to the base pane's
 * commands: an edit in progress in the template property editor is ended before music is added,
 * deleted or fetched from CD. Changes in the list decide whether the bar's delete button can be
 * used.
 */
#include "theme/ui/DialogStepThemeNewBkMusic.h"

#include "theme/ui/MusicControlBar.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "theme/ui/ThemeTemplateManagerUIWnd.h"
#include "ui/shell/LangWindow.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CDialogStepThemeNewBkMusic::CDialogStepThemeNewBkMusic(wxWindow* parent) : CMusicListPane(parent, kDialogId, kDialogId)
{
    SetBackgroundColour(wxColour(228, 237, 245));
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, 24522, "Background Music for Slide Show"), wxVERTICAL);
    CreateList(box->GetStaticBox(), 24523);
    m_list->SetMinSize(wxSize(-1, 80));
    box->Add(m_list, 1, wxEXPAND | wxALL, 2);
    m_bar = new CMusicControlBar(box->GetStaticBox());
    box->Add(m_bar, 0, wxEXPAND | wxALL, 2);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(box, 1, wxEXPAND | wxALL, 4);
    SetSizer(outer);
    TranslateDialog(this, kDialogId);
    SetColumnTitles();
    m_list->SetColumnWidth(0, 74);
    m_list->SetColumnWidth(1, 60);
    m_list->SetColumnWidth(2, 150);
    Bind(wxEVT_VI_MESSAGE, &CDialogStepThemeNewBkMusic::OnViMessage, this);
    LoadMusicList();
}

void CDialogStepThemeNewBkMusic::EndEditorEdit()
{
    // The editor is looked up on each call and may not exist; then there is no edit to end.
    if (auto* editor = LookupThemeWindow<CThemeTemplateManagerUIWnd>("CThemeTemplateManagerUIWnd"))
        editor->EndEditActiveList();
}

void CDialogStepThemeNewBkMusic::OnAdd()
{
    EndEditorEdit();
    AddMusic();
}

void CDialogStepThemeNewBkMusic::OnDelete()
{
    EndEditorEdit();
    DeleteSelected();
}

void CDialogStepThemeNewBkMusic::OnGetFromCD()
{
    EndEditorEdit();
    GetMusicFromCD();
}

void CDialogStepThemeNewBkMusic::OnListChanged()
{
    // The bar is made after the list, so a change reported in between would find m_bar null.
    if (m_bar)
        m_bar->EnableDelete(GetSelection() >= 0);
}

void CDialogStepThemeNewBkMusic::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_LANGUAGE_CHANGED:
        TranslateDialog(this, kDialogId);
        SetColumnTitles();
        return;
    // Consumed without Skip, as this handler has nothing to do when the step is shown or hidden.
    case WM_THEME_STEP_SHOW: return;
    default: event.Skip();
    }
}
