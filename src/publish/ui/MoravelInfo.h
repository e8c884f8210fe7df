#pragma once
#include <wx/panel.h>

class wxRadioButton;
class wxTextCtrl;

// Title, description, tags and privacy of the album to be uploaded.
class CMoravelInfo : public wxPanel {
public:
    static constexpr int kDialogId = 245;

    explicit CMoravelInfo(wxWindow* parent);
    void OnApply();

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxRadioButton* GetPrivateRadio() const { return m_private; }

private:
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_tags = nullptr;
    wxRadioButton* m_public = nullptr;
    wxRadioButton* m_private = nullptr;
};

// Runs the page's apply; 1.
int ApplyPropertyPage(CMoravelInfo* page);
