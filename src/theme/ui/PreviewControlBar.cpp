#include "theme/ui/PreviewControlBar.h"

#include "theme/ui/DialogStepThemeNewRightPanel.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/ui/ThemeStepWindows.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>

CPreviewControlBar::CPreviewControlBar(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    SetBackgroundColour(wxColour(250, 250, 250));
    auto* play = new wxButton(this, 24517, "Play");
    auto* refresh = new wxButton(this, 24519, "Refresh");
    auto* stop = new wxButton(this, 24518, "Stop");
    play->SetToolTip(LangText(24003));
    refresh->SetToolTip(LangText(24004));
    stop->SetToolTip(LangText(24005));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(play, 0, wxALL, 4);
    row->Add(refresh, 0, wxALL, 4);
    row->Add(stop, 0, wxALL, 4);
    SetSizer(row);
    TranslateDialog(this, kDialogId);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
    play->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { Forward(0); });
    refresh->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { Forward(1); });
    stop->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { Forward(2); });
}

void CPreviewControlBar::Forward(int command)
{
    auto* panel = LookupThemeWindow<CDialogStepThemeNewRightPanel>("CDialogStepThemeNewRightPanel");
    if (!panel)
        return;
    switch (command) {
    case 0: panel->PreparePreview(true); break;
    case 1: panel->PreparePreview(false); break;
    case 2: panel->StopPreview(); break;
    }
}
