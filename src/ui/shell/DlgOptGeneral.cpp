/*
 * Edits the general settings: the default photo link and its target, the output and temporary
 * folders, and a few switches and the JPEG quality. Fill copies the application data into the
 * controls at construction, and Apply copies them back. CheckFolders has to run before Apply,
 * because it rewrites typed folders as absolute paths in the fields, which Apply then reads
 * without resolving them itself. The Browse buttons take a shorter way and store the chosen folder
 * at once. FolderFromHome and ReportFolderNotMade serve these folder paths.
 */
#include "ui/shell/DlgOptGeneral.h"

#include "app/core/Localisation.h"
#include "ui/shell/LangWindow.h"
#include "ui/controls/FolderBrowser.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "app/core/Utilities.h"
#include "platform/core/Messages.h"
#include "platform/core/UIServices.h"
#include "platform/wx/WxMessageTarget.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

// The two Browse ids also carry meaning in the code: Bind filters on them, and BrowseFolder picks
// the field by them.
enum {
    kUrl = 1006,
    kCheckUrl = 1087,
    kTarget = 1140,
    kUseTitle = 1136,
    kTruncateMusic = 1137,
    kOutputFolder = 1005,
    kBrowseOutput = 1144,
    kTempFolder = 1007,
    kBrowseTemp = 1145,
    kCheckVersion = 1141,
    kOpenAlbum = 1146,
    kJpegQuality = 1163,
    kUrlLabel = 24210,
    kTargetLabel = 24211,
    kOutputLabel = 24212,
    kTempLabel = 24213,
    kJpegLabel = 24214,
    kThemeNote = 24215,
    kFoldersBox = 24216,
    kMiscBox = 24217,
};

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// A typed folder names one place whatever folder the program was started in: a relative one,
// or one starting with "~", is taken from the home folder.
std::string FolderFromHome(const std::string& typed)
{
    // Empty and absolute paths come back unchanged. With the home folder /home/u, "~" gives
    // "/home/u/", and both "~/pics" and "pics" give "/home/u/pics".
    if (typed.empty() || typed.front() == '/')
        return typed;
    std::string home = wxGetHomeDir().utf8_string();
    // Makes sure of one slash between the home folder and the rest; an empty home folder becomes
    // "/", so the result is still absolute.
    if (home.empty() || home.back() != '/')
        home += '/';
    if (typed == "~")
        return home;
    // rfind from position 0 can match only at the start, which makes it a prefix test; substr(2)
    // then drops the "~/". A name such as "~x" does not match and is treated as an ordinary
    // relative folder.
    if (typed.rfind("~/", 0) == 0)
        return home + typed.substr(2);
    return home + typed;
}

// Shared by BrowseFolder and CheckFolders, so a refused folder gets the same message either way.
void ReportFolderNotMade(const std::string& folder)
{
    GetUIServices().MessageBox(
        FormatTranslatedText("The folder %s could not be made or takes no files. Please choose another folder.",
                             folder.c_str()),
        "VuvedIzarazide", UIServices::OK | UIServices::ICONERROR);
}

} // namespace

CDlgOptGeneral::CDlgOptGeneral(wxWindow* parent) : wxPanel(parent, kDialogId)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* linkBox = new wxStaticBoxSizer(wxVERTICAL, this);
    // The controls in a box are children of its static box, not of the panel, as wxWidgets advises
    // for a wxStaticBoxSizer.
    wxWindow* linkParent = linkBox->GetStaticBox();
    auto* urlRow = new wxBoxSizer(wxHORIZONTAL);
    urlRow->Add(new wxStaticText(linkParent, kUrlLabel, "Default URL on each photo:"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_url = new wxTextCtrl(linkParent, kUrl, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    urlRow->Add(m_url, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    urlRow->Add(new wxButton(linkParent, kCheckUrl, "Check"), 0, wxALIGN_CENTER_VERTICAL);
    linkBox->Add(urlRow, 0, wxEXPAND | wxALL, 4);
    auto* targetRow = new wxBoxSizer(wxHORIZONTAL);
    targetRow->Add(new wxStaticText(linkParent, kTargetLabel, "URL target:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    const wxString targets[] = {"_blank", "_parent", "_self", "_top"};
    m_target = new wxChoice(linkParent, kTarget, wxDefaultPosition, wxDefaultSize, 4, targets);
    targetRow->Add(m_target, 0, wxALIGN_CENTER_VERTICAL);
    linkBox->Add(targetRow, 0, wxALL, 4);
    m_useTitle = new wxCheckBox(linkParent, kUseTitle, "Show Title on each photo (*)");
    m_truncateMusic =
        new wxCheckBox(linkParent, kTruncateMusic, "Truncate or repeat background music to fit slideshow");
    linkBox->Add(m_useTitle, 0, wxALL, 4);
    linkBox->Add(m_truncateMusic, 0, wxALL, 4);
    linkBox->Add(new wxStaticText(linkParent, kThemeNote, "* Options are not available to all themes"), 0, wxALL, 4);
    top->Add(linkBox, 0, wxEXPAND | wxBOTTOM, 6);

    auto* folders = new wxStaticBoxSizer(wxVERTICAL, this, "Folders");
    // The sizer creates the static box itself and takes no id for it, so the id is set afterwards.
    folders->GetStaticBox()->SetId(kFoldersBox);
    wxWindow* folderParent = folders->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 4, 6);
    // Only the middle column grows, so extra width goes to the folder fields and not to the labels
    // or buttons.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(folderParent, kOutputLabel, "Output Folder:"), 0, wxALIGN_CENTER_VERTICAL);
    m_outputFolder = new wxTextCtrl(folderParent, kOutputFolder, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    grid->Add(m_outputFolder, 1, wxEXPAND);
    grid->Add(new wxButton(folderParent, kBrowseOutput, "Browse..."));
    grid->Add(new wxStaticText(folderParent, kTempLabel, "Temporary Folder:"), 0, wxALIGN_CENTER_VERTICAL);
    m_tempFolder = new wxTextCtrl(folderParent, kTempFolder, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    grid->Add(m_tempFolder, 1, wxEXPAND);
    grid->Add(new wxButton(folderParent, kBrowseTemp, "Browse..."));
    folders->Add(grid, 0, wxEXPAND | wxALL, 4);
    top->Add(folders, 0, wxEXPAND | wxBOTTOM, 6);

    auto* misc = new wxStaticBoxSizer(wxVERTICAL, this, "Misc.");
    misc->GetStaticBox()->SetId(kMiscBox);
    wxWindow* miscParent = misc->GetStaticBox();
    m_checkVersion = new wxCheckBox(miscParent, kCheckVersion, "Check new version when launching the software");
    m_openAlbum = new wxCheckBox(miscParent, kOpenAlbum, "Open Tessaly page after uploading");
    misc->Add(m_checkVersion, 0, wxALL, 4);
    misc->Add(m_openAlbum, 0, wxALL, 4);
    auto* jpegRow = new wxBoxSizer(wxHORIZONTAL);
    jpegRow->Add(new wxStaticText(miscParent, kJpegLabel, "JPEG Quality:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The limits 50 and 100 and the start value 85 are repeated in Apply; change them together.
    m_jpegQuality = new wxSpinCtrl(miscParent, kJpegQuality, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 50, 100, 85);
    jpegRow->Add(m_jpegQuality, 0, wxALIGN_CENTER_VERTICAL);
    misc->Add(jpegRow, 0, wxALL, 4);
    top->Add(misc, 0, wxEXPAND);

    SetSizer(top);
    // Command events travel up from child to parent, so the panel receives clicks of buttons that
    // sit inside the static boxes.
    Bind(wxEVT_BUTTON, &CDlgOptGeneral::OnCheckUrl, this, kCheckUrl);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& event) { BrowseFolder(event.GetId()); }, kBrowseOutput);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& event) { BrowseFolder(event.GetId()); }, kBrowseTemp);
    Bind(wxEVT_VI_MESSAGE, [this](ViMessageEvent& event) {
        if (event.GetMessage() == WM_LANGUAGE_CHANGED)
            OnLanguageChanged();
        else
            event.Skip();
    });
    Fill();
    TranslateDialog(this, kDialogId);
}

void CDlgOptGeneral::Fill()
{
    CAppData* data = GetAppData();
    // ChangeValue, unlike SetValue, sends no text event, so loading the page does not look like
    // typing.
    m_url->ChangeValue(Text(data->GetDefaultUrl()));
    // The remainder keeps the index within the four targets; a stored 5 selects entry 1,
    // "_parent".
    m_target->SetSelection(static_cast<int>(data->GetDefaultUrlTarget() % 4));
    m_useTitle->SetValue(data->GetUseTitle() != 0);
    m_truncateMusic->SetValue(data->GetTruncateMusic() != 0);
    m_outputFolder->ChangeValue(Text(data->GetOutputFolder()));
    m_tempFolder->ChangeValue(Text(data->GetTempFolder()));
    m_checkVersion->SetValue(data->GetCheckNewVersion() != 0);
    m_openAlbum->SetValue(data->GetOpenMoravel() != 0);
    m_jpegQuality->SetValue(data->GetJpegQuality());
}

void CDlgOptGeneral::OnLanguageChanged()
{
    TranslateDialog(this, kDialogId);
}

// Opens what the field holds now, so a link can be tried before it is stored. The only test made
// is for an empty field.
void CDlgOptGeneral::OnCheckUrl(wxCommandEvent&)
{
    const std::string url = m_url->GetValue().utf8_string();
    if (url.empty())
        GetUIServices().MessageBox(TranslateWord("Please enter a valid URL."), "VuvedIzarazide", UIServices::OK);
    else
        GetUIServices().OpenUrl(url);
}

void CDlgOptGeneral::BrowseFolder(int buttonId)
{
    // Any id other than kBrowseOutput selects the temporary folder.
    wxTextCtrl* edit = buttonId == kBrowseOutput ? m_outputFolder : m_tempFolder;
    const std::string initial = edit->GetValue().utf8_string();
    CFolderBrowser browser(initial.c_str(), 0, this);
    // Any result but 1 leaves both the field and the stored folder as they were.
    if (browser.DoModal() != 1)
        return;
    const std::string chosen = browser.GetFolderPath();
    edit->ChangeValue(Text(chosen));
    // Folder choices take effect at once, also when the dialog is then cancelled.
    const bool kept =
        buttonId == kBrowseOutput ? GetAppData()->SetOutputFolder(chosen) : GetAppData()->SetTempFolder(chosen);
    // The field already shows the chosen path at this point and keeps it when the setter refuses
    // the folder.
    if (!kept)
        ReportFolderNotMade(chosen);
}

// Checks the output folder first and stops at the first failure. A field that passed before the
// failure keeps its rewritten path.
bool CDlgOptGeneral::CheckFolders()
{
    for (wxTextCtrl* edit : {m_outputFolder, m_tempFolder}) {
        const std::string typed = edit->GetValue().utf8_string();
        if (typed.empty())
            continue; // an empty field keeps the folder
        std::string folder = FolderFromHome(typed);
        if (!EnsureWritableFolder(folder)) {
            ReportFolderNotMade(folder);
            // Focus and selection go to the failing field, so the user can type a replacement
            // straight away.
            edit->SetFocus();
            edit->SelectAll();
            return false;
        }
        // Apply reads the folder from the field again, so the absolute path has to be put back
        // there.
        edit->ChangeValue(Text(folder));
    }
    return true;
}

void CDlgOptGeneral::Apply()
{
    CAppData* data = GetAppData();
    const std::string output = m_outputFolder->GetValue().utf8_string();
    const std::string temp = m_tempFolder->GetValue().utf8_string();
    // An empty field means no change, the same rule as in CheckFolders.
    if (!output.empty())
        data->SetOutputFolder(output);
    if (!temp.empty())
        data->SetTempFolder(temp);
    // Storing the same link again would hand it to every photo whose link the user emptied:
    // only a changed default reaches the photos.
    const std::string url = m_url->GetValue().utf8_string();
    if (url != data->GetDefaultUrl())
        data->SetDefaultUrl(url);
    data->SetUseTitle(m_useTitle->GetValue() ? 1 : 0);
    data->SetTruncateMusic(m_truncateMusic->GetValue() ? 1 : 0);
    // With nothing selected the target is stored as 0, "_blank".
    data->SetDefaultUrlTarget(m_target->GetSelection() < 0 ? 0 : m_target->GetSelection());
    data->SetCheckNewVersion(m_checkVersion->GetValue() ? 1 : 0);
    data->SetOpenMoravel(m_openAlbum->GetValue() ? 1 : 0);
    int quality = m_jpegQuality->GetValue();
    // An out-of-range value becomes the default, not the nearest limit: 40 is stored as 85, not
    // 50.
    if (quality < 50 || quality > 100)
        quality = 85;
    data->SetJpegQuality(quality);
}
