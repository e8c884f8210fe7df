#pragma once
#include <wx/panel.h>

#include <string>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxTextCtrl;

// Options page "General": default photo link and target, folders, version check, album page,
// JPEG quality.
class CDlgOptGeneral : public wxPanel {
public:
    static constexpr int kDialogId = 242;

    explicit CDlgOptGeneral(wxWindow* parent);

    // The typed folders made absolute (a relative one from the home folder) and made. False,
    // after telling the user which folder could not be made, when one fails: OK then keeps the
    // dialog open and stores nothing.
    bool CheckFolders();
    // Stores every value of the page (the OK handling, after CheckFolders).
    void Apply();
    void OnLanguageChanged();

    // What a folder's Browse button does, for tests: the edit takes the folder and the program
    // stores it at once.
    void BrowseFolder(int buttonId);

private:
    void Fill();
    void OnCheckUrl(wxCommandEvent& event);

    wxTextCtrl* m_url = nullptr;
    wxChoice* m_target = nullptr;
    wxCheckBox* m_useTitle = nullptr;
    wxCheckBox* m_truncateMusic = nullptr;
    wxTextCtrl* m_outputFolder = nullptr;
    wxTextCtrl* m_tempFolder = nullptr;
    wxCheckBox* m_checkVersion = nullptr;
    wxCheckBox* m_openAlbum = nullptr;
    wxSpinCtrl* m_jpegQuality = nullptr;
};
