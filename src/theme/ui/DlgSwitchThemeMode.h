#pragma once
#include <wx/dialog.h>

class wxCheckBox;

// The tip shown when the user switches between basic and template themes.
class CDlgSwitchThemeMode : public wxDialog {
public:
    static constexpr int kDialogId = 372;

    explicit CDlgSwitchThemeMode(wxWindow* parent);
    wxCheckBox* GetDontShowCheck() const { return m_dontShow; }

private:
    wxCheckBox* m_dontShow = nullptr;
};
