#pragma once
#include <wx/panel.h>

class wxTextCtrl;

// The album service account: ID and password, kept between runs.
class CMoravelID : public wxPanel {
public:
    static constexpr int kDialogId = 243;
    static constexpr int kCreateAccount = 1152;

    explicit CMoravelID(wxWindow* parent);

    // Stores the account (password in the secret store) and hands it to the application data.
    void OnApply();
    // Refuses empty fields with a message and the focus on the field; else applies. 1 or 0.
    int CheckAndApply();
    static void OnCreateAccount();

    wxTextCtrl* GetIdEdit() const { return m_id; }
    wxTextCtrl* GetPasswordEdit() const { return m_password; }

private:
    wxTextCtrl* m_id = nullptr;
    wxTextCtrl* m_password = nullptr;
};
