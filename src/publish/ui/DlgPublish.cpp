/*
 * Edits the output folder and file names and starts publishing. The names travel as OutputNames
 * between the text fields and the application data: loading a project fills the fields, and
 * OnPublishNow stores them back before the overwrite checks and the run dialogs. Theme mode 1
 * selects the template route (folder check, advanced run dialog, XML row shown); other modes build
 * a CBasicMovie first. The button strips and the burn request arrive as messages in OnViMessage,
 * and a burn takes the same route as a normal publish.
 */
#include "publish/ui/DlgPublish.h"

#include "app/core/Localisation.h"
#include "publish/core/BasicMovie.h"

#include "app/core/AppData.h"
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxIds.h"
#include "platform/wx/WxMessageTarget.h"
#include "publish/core/AlbumAccount.h"
#include "publish/ui/DlgAlbumSignIn.h"
#include "publish/ui/DlgPublishRun.h"
#include "publish/ui/DlgPublishRunAdvanced.h"
#include "publish/ui/PublishUi.h"
#include "ui/controls/FolderBrowser.h"
#include "ui/controls/ImageButtonStrip.h"
#include "ui/shell/LangWindow.h"
#include "ui/shell/OpenForUser.h"
#include "ui/shell/SkinPainter.h"
#include "ui/shell/UIRegistry.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int kCreateAlbumId = 32815;
constexpr int kSignInAlbum = 32816;

bool IsFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as one. A path that cannot be
    // examined counts as no folder.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FormatWithPath(int stringId, const std::string& path)
{
    return FormatLangString(stringId, path.c_str());
}

} // namespace

CDlgPublish::CDlgPublish(wxWindow* parent)
    : wxPanel(parent, kDialogId, wxDefaultPosition, wxSize(640, 250), wxBORDER_NONE | wxTAB_TRAVERSAL)
{
    // Required by the buffered paint DC in OnPaint, which fills the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxColour(kPublishPageColour));
    LoadLangBitmap(m_background, 358);
    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1);
    // Adds one label and one field to the two-column grid. An extra control shares a nested row
    // with the field, because a third grid item would shift the following rows. Both controls are
    // returned since the XML row's label must be hidden along with its field.
    auto addRow = [&](int labelId, const char* label, int editId, wxWindow* extra) {
        auto* text = new wxStaticText(this, labelId, label);
        auto* edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(340, -1));
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
        if (extra) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
            row->Add(extra, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
            grid->Add(row, 1, wxEXPAND);
        } else {
            grid->Add(edit, 1, wxEXPAND);
        }
        return std::make_pair(text, edit);
    };
    m_folderStrip = new CImageButtonStrip(this, 1074, wxDefaultPosition, wxSize(60, 24));
    m_folder = addRow(1243, "Output Folder:", 1005, m_folderStrip).second;
    m_swf = addRow(1241, "Flash file name:", 1037, nullptr).second;
    m_html = addRow(1242, "HTML file name:", 1038, nullptr).second;
    auto xmlRow = addRow(1244, "XML file name:", 1039, nullptr);
    m_xmlLabel = xmlRow.first;
    m_xml = xmlRow.second;

    m_publishStrip = new CImageButtonStrip(this, 1073, wxDefaultPosition, wxSize(282, 43));
    // The second number, 0 here and 1 and 2 in the folder strip, matches the command values that
    // OnViMessage tells apart. Both strips send the same message, so these must stay distinct.
    const ImageButtonRecord publishButton{1, 0, 0, 0, 282, 43, 151};
    const unsigned publishBitmaps[4] = {201, 202, 203, 204};
    m_publishStrip->SetButtons(1, &publishButton, publishBitmaps);
    m_publishStrip->SetNotify(this, WM_PUBLISH_STRIP_COMMAND);
    m_publishStrip->CreateToolTips(0);
    const ImageButtonRecord folderButtons[2] = {{1, 1, 2, 2, 26, 22, 152}, {1, 2, 30, 2, 26, 22, 153}};
    const unsigned folderBitmaps[4] = {209, 210, 212, 213};
    m_folderStrip->SetButtons(2, folderButtons, folderBitmaps);
    m_folderStrip->SetNotify(this, WM_PUBLISH_STRIP_COMMAND);
    m_folderStrip->CreateToolTips(0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 24);
    column->AddStretchSpacer();
    column->Add(m_publishStrip, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 18);
    SetSizer(column);

    RegisterUIWindow("CDlgPublish", this);
    CAppData* data = GetAppData();
    // Starting names until WM_PROJECT_LOADED brings the project's own: the HTML and Flash names
    // are fixed here, the folder and XML name come from the application data.
    WriteControls(OutputNames{data->GetOutputFolder(), "myalbum.html", "myalbum.swf", data->GetXmlName()});
    TranslateDialog(this, kDialogId);
    UpdateXmlRow();
    Layout();

    Bind(wxEVT_VI_MESSAGE, &CDlgPublish::OnViMessage, this);
    Bind(wxEVT_PAINT, &CDlgPublish::OnPaint, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            UpdateXmlRow();
    });
    // Bound for button and menu events alike, so either kind of control with this id starts
    // publishing.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPublishNow(); }, kPublishNow);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnPublishNow(); }, kPublishNow);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); }, kBrowse);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { GetUIServices().OpenUrl(GetAlbumRegistrationUrl()); },
        wxids::ToWx(kCreateAlbumId));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // The result of ShowModal is not needed: the dialog applies the account itself before
            // it closes with OK.
            CDlgAlbumSignIn dialog(wxGetTopLevelParent(this));
            dialog.ShowModal();
        },
        wxids::ToWx(kSignInAlbum));
}

CDlgPublish::~CDlgPublish() = default;

OutputNames CDlgPublish::ReadControls() const
{
    // Filled by position: folder, HTML, Flash, XML. All four are strings, so a swapped pair would
    // compile and mix up the files.
    return OutputNames{FromWx(m_folder->GetValue()), FromWx(m_html->GetValue()), FromWx(m_swf->GetValue()),
                       FromWx(m_xml->GetValue())};
}

void CDlgPublish::WriteControls(const OutputNames& names)
{
    // ChangeValue sends no text event, unlike SetValue, so filling the fields does not look like
    // typing.
    m_folder->ChangeValue(ToWx(names.folder));
    m_html->ChangeValue(ToWx(names.html));
    m_swf->ChangeValue(ToWx(names.swf));
    m_xml->ChangeValue(ToWx(names.xml));
}

void CDlgPublish::LoadOutputNames()
{
    CAppData* data = GetAppData();
    WriteControls(OutputNames{data->GetOutputFolder(), data->GetHtmlName(), data->GetSwfName(), data->GetXmlName()});
}

int CDlgPublish::ValidateOutputNames()
{
    OutputNames names = ReadControls();
    // The fields are rewritten only when CompleteOutputNames returns true. The method itself
    // returns 1 in every case, and OnPublishNow ignores it.
    if (CompleteOutputNames(names, GetAppData()->GetOutputFolder()))
        WriteControls(names);
    return 1;
}

void CDlgPublish::StoreOutputNames()
{
    const OutputNames names = ReadControls();
    CAppData* data = GetAppData();
    data->SetOutputFolder(names.folder);
    data->SetHtmlName(names.html);
    data->SetSwfName(names.swf);
    // An empty XML name is stored as slides.xml; the field itself is not changed here.
    data->SetXmlName(names.xml.empty() ? std::string("slides.xml") : names.xml);
}

// Nonzero means stop: the user answered No. Returns 0 when no listed file exists or the user
// agrees. It checks the stored names, so StoreOutputNames must have run before.
int CDlgPublish::ConfirmOverwriteFiles()
{
    CAppData* data = GetAppData();
    const std::string list = ListExistingOutputFiles(
        OutputNames{data->GetOutputFolder(), data->GetHtmlName(), data->GetSwfName(), data->GetXmlName()});
    if (list.empty())
        return 0;
    return GetUIServices().MessageBox(FormatWithPath(110, list), "File Existed",
                                      UIServices::YESNO | UIServices::ICONQUESTION) == UIServices::IDNO;
}

// Same convention as ConfirmOverwriteFiles, for the template route's album folder. An ordinary
// file of that name raises no question.
int CDlgPublish::ConfirmOverwriteFolder()
{
    const std::string folder = GetAppData()->GetAlbumOutputFolder();
    if (!IsFolder(folder))
        return 0;
    return GetUIServices().MessageBox(FormatWithPath(190, folder), "Folder Existed",
                                      UIServices::YESNO | UIServices::ICONQUESTION) == UIServices::IDNO;
}

void CDlgPublish::PublishToDisc(std::uintptr_t recorder)
{
    // Set before the call because OnPublishNow takes no argument and passes m_recorder on to the
    // run dialog.
    m_recorder = recorder;
    OnPublishNow();
}

void CDlgPublish::OnPublishNow()
{
    CAppData* data = GetAppData();
    // Runs before the photo check, so missing names are completed in the fields even when
    // publishing stops there. They are stored only once there are photos.
    ValidateOutputNames();
    if (data->GetPhotoCount() <= 0) {
        GetUIServices().MessageBox(LoadLangString(134), "No Photos. Please add some photos first.",
                                   UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    StoreOutputNames();
    const bool templateTheme = data->GetThemeMode() == 1;
    if (templateTheme ? ConfirmOverwriteFolder() : ConfirmOverwriteFiles())
        return;
    int result;
    if (templateTheme) {
        CDlgPublishRunAdvanced dialog(wxGetTopLevelParent(this), m_recorder);
        result = dialog.ShowModal();
    } else {
        std::string error;
        // Built before the dialog opens, so a setup error is shown without starting a run.
        // Ownership then moves into the dialog.
        std::unique_ptr<CBasicMovie> movie = SetUpBasicMovie(*data, error);
        if (!movie) {
            GetUIServices().MessageBox(error, "Publish", UIServices::OK | UIServices::ICONERROR);
            return;
        }
        CDlgPublishRun dialog(wxGetTopLevelParent(this), &m_cancel, m_recorder, std::move(movie));
        result = dialog.ShowModal();
    }
    // Mode 1 is the disc output; the other modes get no message here.
    if (result == wxID_OK && data->GetOutputMode() == 1)
        GetUIServices().MessageBox(TranslateWord("Disc has been created successfully!"),
                                   TranslateWord("Congratulations!"), UIServices::OK);
}

void CDlgPublish::EnableXmlName(bool enable)
{
    m_xml->Enable(enable);
}

void CDlgPublish::UpdateXmlRow()
{
    // The same test picks the run dialog in OnPublishNow, so the XML name is on show just for the
    // template route. Layout is needed because the sizer gives hidden controls no space.
    const bool templateTheme = GetAppData()->GetThemeMode() == 1;
    m_xmlLabel->Show(templateTheme);
    m_xml->Show(templateTheme);
    Layout();
}

void CDlgPublish::Browse()
{
    CFolderBrowser browser(FromWx(m_folder->GetValue()).c_str(), 0, this);
    // Cancelling or an empty path leaves both the field and the stored folder alone.
    if (browser.DoModal() != 1)
        return;
    std::string folder = browser.GetFolderPath();
    if (folder.empty())
        return;
    // The folder is kept with a trailing slash because file names are appended directly, as the
    // upload page does: /home/a/out becomes /home/a/out/. It is stored at once, while a typed
    // folder waits for OnPublishNow.
    if (folder.back() != '/')
        folder += '/';
    m_folder->ChangeValue(ToWx(folder));
    GetAppData()->SetOutputFolder(folder);
}

void CDlgPublish::OpenOutputFolder()
{
    OpenOutputFolderForUser(GetAppData()->GetOutputFolder());
}

void CDlgPublish::OnViMessage(ViMessageEvent& event)
{
    switch (event.GetMessage()) {
    case WM_PUBLISH_STRIP_COMMAND:
        if (event.GetWParam() == 0)
            OnPublishNow();
        else if (event.GetWParam() == 1)
            Browse();
        else if (event.GetWParam() == 2)
            OpenOutputFolder();
        return;
    case WM_PROJECT_LOADED:
        LoadOutputNames();
        UpdateXmlRow();
        return;
    case WM_START_BURN:
        // The burn dialog names its drive list; a rescan between the post and now has freed that
        // list, and a request naming it is dropped rather than burning through a dangling pointer.
        if (event.GetWParam() == reinterpret_cast<std::uintptr_t>(CurrentOpticalDriveManager.load()))
            PublishToDisc(event.GetWParam());
        return;
    case WM_LANGUAGE_CHANGED:
        // The strips are told separately to update themselves, and Layout comes last because
        // translated labels may differ in width.
        TranslateDialog(this, kDialogId);
        m_publishStrip->OnLanguageChanged();
        m_folderStrip->OnLanguageChanged();
        Layout();
        return;
    default: event.Skip();
    }
}

void CDlgPublish::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The page's framed background; the middle keeps the fill.
    const wxSize size = GetClientSize();
    // Without a loaded bitmap the page keeps its plain fill.
    if (m_background.IsOk())
        DrawSkinNineParts(dc, m_background, size.x, size.y, 200, 100, false);
}
