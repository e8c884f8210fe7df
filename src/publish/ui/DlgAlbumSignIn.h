#pragma once
#include <wx/dialog.h>

class CMoravelID;

// "Sign in Tessaly": the account page on its own.
class CDlgAlbumSignIn : public wxDialog {
public:
    static constexpr int kDialogId = 244;

    explicit CDlgAlbumSignIn(wxWindow* parent);
    CMoravelID* GetAccountPage() const { return m_page; }

private:
    CMoravelID* m_page = nullptr;
};
