#include "theme/ui/MusicControlBar.h"

#include "theme/ui/DialogStepThemeNewBkMusic.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>

CMusicControlBar::CMusicControlBar(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* add = new wxButton(this, 24520, "Add");
    m_delete = new wxButton(this, 24521, "Delete");
    auto* cd = new wxButton(this, 24524, "Get From CD");
    add->SetToolTip(LangText(24009));
    m_delete->SetToolTip(LangText(24010));
    cd->SetToolTip(LangText(24011));
    cd->Disable(); // the audio-CD import dialog is not part of this build
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(add, 0, wxRIGHT, 6);
    row->Add(m_delete, 0, wxRIGHT, 6);
    row->Add(cd, 0);
    row->AddStretchSpacer();
    SetSizer(row);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward(0); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward(1); });
    cd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Forward(2); });
}

void CMusicControlBar::EnableDelete(bool enable)
{
    m_delete->Enable(enable);
}

void CMusicControlBar::Forward(int command)
{
    auto* panel = LookupThemeWindow<CDialogStepThemeNewBkMusic>("CDialogStepThemeNewBkMusic");
    if (!panel)
        return;
    switch (command) {
    case 0: panel->OnAdd(); break;
    case 1: panel->OnDelete(); break;
    case 2: panel->OnGetFromCD(); break;
    }
}
