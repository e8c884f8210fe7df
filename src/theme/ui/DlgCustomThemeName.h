#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

// Asks for the name of a custom theme ("Save As...").
class CDlgCustomThemeName : public wxDialog {
public:
    static constexpr int kDialogId = 24505;

    CDlgCustomThemeName(wxWindow* parent, const wxString& name);
    wxString GetThemeName() const;

private:
    wxTextCtrl* m_name;
};
