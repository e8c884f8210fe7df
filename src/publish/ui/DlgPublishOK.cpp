/*
 * Offers what can be done with a finished slideshow: open its folder, view it, or ask for an
 * upload. The project's theme mode decides which folder and page the first two use, read from the
 * application data at each click. Viewing prefers the program's own player window and falls back
 * to the desktop. The upload is not done here: a message asks the parent window for it.
 */
#include "publish/ui/DlgPublishOK.h"

#include "app/core/AppData.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/ui/DlgViewAlbum.h"
#include "publish/ui/PublishUi.h"
#include "theme/model/ThemeTemplateManager.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/OpenForUser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDlgPublishOK::CDlgPublishOK(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* title = new wxStaticText(this, 1052, "Your slideshow has been created successfully!");
    title->SetFont(title->GetFont().Bold().Larger());
    title->SetForegroundColour(wxColour(0x00, 0x66, 0x33));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{kOpenFolder, "Open Output Folder"}, std::pair{kView, "View Slideshow"},
                             std::pair{kUpload, "Upload to Internet && share"}})
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(240, -1)), 0, wxALIGN_CENTER | wxTOP, 8);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(title, 0, wxALIGN_CENTER | wxALL, 10);
    column->Add(buttons, 0, wxALIGN_CENTER);
    column->AddStretchSpacer();
    SetSizer(column);
    TranslateDialog(this, kDialogId);

    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) { OpenOutputFolderForUser(GetOutputFolderToOpen()); }, kOpenFolder);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ViewPage(GetPageToView()); }, kView);
    // The run dialog binds the same id, 1129, to its own Upload button. Leaving this event
    // unskipped keeps the click from travelling up to that handler, which would start the upload
    // at once.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The queue takes ownership of the event, and the click handler returns before the
            // parent changes pages.
            if (wxWindow* parent = GetParent())
                wxQueueEvent(parent, new ViMessageEvent(WM_UPLOAD_REQUESTED, 0, 0));
        },
        kUpload);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            TranslateDialog(this, kDialogId);
        else
            event.Skip();
    });
}

std::string CDlgPublishOK::GetOutputFolderToOpen()
{
    CAppData* data = GetAppData();
    return data->GetThemeMode() == 1 ? data->GetAlbumOutputFolder() : data->GetOutputFolder();
}

std::string CDlgPublishOK::GetPageToView()
{
    CAppData* data = GetAppData();
    // Folder and name are joined as they stand here, so this folder has to end in a slash already.
    if (data->GetThemeMode() != 1)
        return data->GetOutputFolder() + data->GetHtmlName();
    std::string folder = data->GetAlbumOutputFolder();
    // "/out/album" becomes "/out/album/", while an empty folder stays empty so that the page does
    // not turn into a path at the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const CThemeTemplateItem_Root& root = GetThemeTemplateManager()->GetRoot();
    // The output name wins when one is set; otherwise the template's own HTML file name is used.
    return folder + (root.GetOutputHtmlName().empty() ? root.GetHtmlFile() : root.GetOutputHtmlName());
}

void CDlgPublishOK::ViewPage(const std::string& page)
{
    // Browsers will not start the player for a page opened from a file: the album plays in
    // the program's own window, which reads the album's folder itself.
    CDlgViewAlbum viewer(wxGetTopLevelParent(this), page, GetAppData()->GetTitle());
    // Asked before ShowModal, because a viewer that shows nothing must give way to the fallback
    // below.
    if (viewer.IsShowing()) {
        viewer.ShowModal();
        return;
    }
    // Without a web view the desktop's program for the page is all there is.
    GetUIServices().OpenPath(page);
}
