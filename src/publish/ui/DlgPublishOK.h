#pragma once
#include <wx/panel.h>

#include <string>

// The run dialog's success page: open the output folder, view the slideshow, or upload it.
class CDlgPublishOK : public wxPanel {
public:
    static constexpr int kDialogId = 140;
    static constexpr int kOpenFolder = 1050;
    static constexpr int kView = 1051;
    static constexpr int kUpload = 1129;

    explicit CDlgPublishOK(wxWindow* parent);

    // What the two buttons open for the project's theme mode.
    static std::string GetOutputFolderToOpen();
    static std::string GetPageToView();

private:
    // Shows the published page playing: in the program's own player window, or, without one,
    // in the desktop's default program for the page.
    void ViewPage(const std::string& page);
};
