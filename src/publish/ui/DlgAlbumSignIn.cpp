/*
 * Shows the account page in a dialog of its own, for use as a modal dialog.
 */
#include "publish/ui/DlgAlbumSignIn.h"

#include "publish/ui/MoravelID.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>

CDlgAlbumSignIn::CDlgAlbumSignIn(wxWindow* parent)
    : wxDialog(parent, kDialogId, "Sign in Tessaly", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    m_page = new CMoravelID(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_page, 1, wxEXPAND | wxALL, 8);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(column);
    TranslateDialog(this, kDialogId);
    CentreOnParent();
    // OK closes the dialog only when CheckAndApply returns true; otherwise it stays open for
    // another try. Cancel is left to wxDialog's own handling.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (m_page->CheckAndApply())
                EndModal(wxID_OK);
        },
        wxID_OK);
}
