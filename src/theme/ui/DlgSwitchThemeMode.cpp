/*
 * Shows a tip about basic and advanced themes and stores whether it should appear again; the
 * switch itself is left to the caller, which gets wxID_OK or wxID_CANCEL.
 */
#include "theme/ui/DlgSwitchThemeMode.h"

#include "app/core/AppData.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDlgSwitchThemeMode::CDlgSwitchThemeMode(wxWindow* parent)
    : wxDialog(parent, kDialogId, "Switch Theme Mode", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* tip = new wxStaticText(this, 1224,
                                 "Basic themes embed the photos into one Flash movie; advanced themes keep the photos "
                                 "as files beside an XML-driven movie. Your photos and settings stay as they are when "
                                 "you switch.");
    m_dontShow = new wxCheckBox(this, 1223, "Don't show this tip next time.");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tip, 0, wxALL, 14);
    column->Add(m_dontShow, 0, wxLEFT | wxRIGHT, 14);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    TranslateDialog(this, kDialogId);
    // Wrapped after the translation, so the final text is broken, and before SetSizerAndFit, so
    // the dialog is sized for the wrapped lines.
    tip->Wrap(380);
    SetSizerAndFit(column);
    m_dontShow->SetValue(GetAppData()->m_settings.bDonotShowSwitchThemeTip != 0);
    CentreOnParent();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Stored on OK alone; after Cancel the setting stays as it was.
            GetAppData()->m_settings.bDonotShowSwitchThemeTip = m_dontShow->GetValue() ? 1 : 0;
            EndModal(wxID_OK);
        },
        wxID_OK);
}
