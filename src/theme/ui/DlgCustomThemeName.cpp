/*
 * Asks for one line of text, starting from a given name, and hands back what the field holds.
 */
#include "theme/ui/DlgCustomThemeName.h"

#include "ui/shell/LangWindow.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CDlgCustomThemeName::CDlgCustomThemeName(wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, "Custom Theme Name")
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_name = new wxTextCtrl(this, 24510, name, wxDefaultPosition, wxSize(260, -1));
    row->Add(m_name, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND | wxALL, 12);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    TranslateDialog(this, kDialogId);
    m_name->SetFocus();
    // With the whole name selected, the first character typed replaces it.
    m_name->SelectAll();
    CentreOnParent();
}

wxString CDlgCustomThemeName::GetThemeName() const
{
    // Returned as typed, so blank text and the result of ShowModal are for the caller to check.
    return m_name->GetValue();
}
