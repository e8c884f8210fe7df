/*
 * Shows the sign-in page for the album service and moves the account between its two fields, the
 * stored account and the application data. The constructor fills the fields from the stored
 * account. CheckAndApply is the validating way in and calls OnApply, which stores the account and
 * sets the login for the running program.
 */
#include "publish/ui/MoravelID.h"

#include "app/core/Localisation.h"
#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/PublishUi.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CMoravelID::CMoravelID(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* intro = new wxStaticText(this, 1160, "Please sign in with your Tessaly account.");
    m_id = new wxTextCtrl(this, 1005, wxString(), wxDefaultPosition, wxSize(240, -1));
    m_password = new wxTextCtrl(this, 1006, wxString(), wxDefaultPosition, wxSize(240, -1), wxTE_PASSWORD);
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->Add(new wxStaticText(this, 1161, "Tessaly ID:"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(m_id, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1162, "Password:"), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(m_password, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(intro, 0, wxALL, 10);
    column->Add(grid, 0, wxALIGN_CENTER | wxALL, 10);
    column->Add(new wxButton(this, kCreateAccount, "Create A Tessaly ID"), 0, wxALIGN_CENTER | wxALL, 6);
    column->AddStretchSpacer();
    SetSizer(column);

    std::string id, password;
    ReadAlbumAccount(id, password);
    // ChangeValue sets the text without sending a text event, so filling the page does not look
    // like typing.
    m_id->ChangeValue(ToWx(id));
    m_password->ChangeValue(ToWx(password));
    // Runs after the child controls exist, since it works on this panel's controls; a language
    // change runs it again.
    TranslateDialog(this, kDialogId);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) { OnCreateAccount(); }, kCreateAccount);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

void CMoravelID::OnApply()
{
    const std::string id = FromWx(m_id->GetValue());
    const std::string password = FromWx(m_password->GetValue());
    // Being static, the flag is shared by every instance of the page, so reopening the page does
    // not bring the warning back.
    static bool told = false; // once a session is enough
    // The write stands first in the condition, so it is tried on each apply, even after the
    // warning was shown.
    if (!WriteAlbumAccount(id, password) && !told) {
        told = true;
        GetUIServices().MessageBox(
            "The password could not be stored in the desktop's keyring. It is used for this session only.",
            "Tessaly account", UIServices::OK | UIServices::ICONWARNING);
    }
    // Set whether or not the write worked, which is what keeps a password usable for the session
    // when it could not be stored.
    GetAppData()->SetAlbumLogin(id, password);
}

int CMoravelID::CheckAndApply()
{
    // The ID is tested first: with both fields empty the user sees only the ID message, and
    // nothing is applied until both are filled.
    if (m_id->GetValue().empty()) {
        GetUIServices().MessageBox(TranslateWord("Please enter the ID of your Tessaly account!"),
                                   TranslateWord("Tessaly account"), UIServices::OK | UIServices::ICONWARNING);
        m_id->SetFocus();
        return 0;
    }
    if (m_password->GetValue().empty()) {
        GetUIServices().MessageBox(TranslateWord("Please enter the password of your Tessaly account!"),
                                   TranslateWord("Tessaly account"), UIServices::OK | UIServices::ICONWARNING);
        m_password->SetFocus();
        return 0;
    }
    OnApply();
    return 1;
}

// Static and without any use of the fields, so the button's handler needs no page pointer.
void CMoravelID::OnCreateAccount()
{
    GetUIServices().OpenUrl(GetAlbumRegistrationUrl());
}
