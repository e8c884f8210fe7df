/*
 * Keeps a report list and m_paths in step: row i shows the file m_paths[i], so both must grow and
 * shrink together. Files come from the project, the file dialog or the audio-CD import, and all of
 * them pass through AddMusicFile, which checks them and changes just the pane. Its callers decide
 * when SaveMusicList writes the paths to the project. CreateList has to run before any method that
 * touches the list, because m_list is null until then.
 */
#include "theme/ui/MusicListPane.h"

#include "app/core/AppData.h"
#include "app/core/DialogFolders.h"
#include "app/core/Localisation.h"
#include "media/ui/DlgBurnDisc.h"
#include "media/ui/DlgImportAudioCD.h"
#include "platform/core/UIServices.h"
#include "theme/ui/ThemeStepMessages.h"
#include "theme/step/ThemeStepRules.h"
#include "theme/ui/ThemeStepWindows.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>

CMusicListPane::CMusicListPane(wxWindow* parent, int id, int dialogId)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE), m_dialogId(dialogId)
{
    Bind(wxEVT_VI_MESSAGE, &CMusicListPane::OnTrackImported, this);
}

void CMusicListPane::OnTrackImported(ViMessageEvent& event)
{
    // A ripped track arrives with its path.
    if (event.GetMessage() != WM_THEME_MUSIC_CD_TRACK && event.GetMessage() != WM_THEME_NEW_MUSIC_CD_TRACK) {
        event.Skip();
        return;
    }
    const std::string* path = event.GetPayload<std::string>();
    if (!path)
        return;
    // AddMusicFile returns 0 both for a refused file and for the first row, so the growth of
    // m_paths tells whether the track was taken.
    const size_t before = m_paths.size();
    AddMusicFile(*path);
    if (m_paths.size() > before)
        SaveMusicList();
}

void CMusicListPane::CreateList(wxWindow* parent, int id)
{
    // Single selection matters: GetSelection and DeleteSelected work with one row.
    m_list = new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(wxString());
    m_list->AppendColumn(wxString());
    m_list->AppendColumn(wxString());
    SetColumnTitles();
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        e.Skip();
        OnListChanged();
    });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) {
        e.Skip();
        OnListChanged();
    });
}

void CMusicListPane::SetColumnTitles()
{
    const int ids[3] = {57585, 57586, 57587};
    for (int i = 0; i < 3; ++i) {
        wxListItem column;
        // With the text mask alone, setting the titles again leaves the column widths as they are.
        column.SetMask(wxLIST_MASK_TEXT);
        column.SetText(LangText(ids[i]));
        m_list->SetColumn(i, column);
    }
}

int CMusicListPane::AddMusicFile(const std::string& path)
{
    int duration = 0;
    switch (CheckMusicFile(path, duration)) {
    case MusicFileCheck::Missing: return 0;
    // The warnings are fixed English texts, looked up in the language's dictionary.
    case MusicFileCheck::TooSmall:
        GetUIServices().MessageBox(
            FormatTranslatedText("The file %s is corrupt or the size is too small.", path.c_str()),
            TranslateWord("Invalid File"), UIServices::OK | UIServices::ICONWARNING);
        return 0;
    case MusicFileCheck::TooShort:
        GetUIServices().MessageBox(FormatTranslatedText("The music file %s is too small.", path.c_str()),
                                   TranslateWord("Invalid File"), UIServices::OK | UIServices::ICONWARNING);
        return 0;
    case MusicFileCheck::Ok: break;
    }
    // "/music/a.mp3" is listed as "a.mp3"; a path without a slash is shown whole.
    const auto slash = path.rfind('/');
    // Inserting at the item count appends the row, which keeps its index equal to the position
    // that push_back gives the path below.
    const long index = m_list->InsertItem(
        m_list->GetItemCount(), wxString::FromUTF8(slash == std::string::npos ? path : path.substr(slash + 1)));
    m_list->SetItem(index, 1, wxString::FromUTF8(FormatMusicLength(duration)));
    m_list->SetItem(index, 2, wxString::FromUTF8(MusicFolderOf(path)));
    m_paths.push_back(path);
    return static_cast<int>(index);
}

void CMusicListPane::LoadMusicList()
{
    m_list->DeleteAllItems();
    m_paths.clear();
    // Works on a copy, so the loop stays valid if the project's list changes while a warning is
    // open.
    const std::vector<std::string> project = *GetAppData()->GetMusicList();
    // A refused file is missing from the pane but stays in the project until the next
    // SaveMusicList.
    for (const std::string& path : project)
        AddMusicFile(path);
    OnListChanged();
}

void CMusicListPane::SaveMusicList()
{
    GetAppData()->SetMusicList(m_paths);
}

std::vector<std::string> CMusicListPane::GetPaths() const
{
    return m_paths;
}

int CMusicListPane::GetSelection() const
{
    // GetNextItem gives -1 when no row is selected, which DeleteSelected tests for.
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CMusicListPane::Select(int index)
{
    if (index >= 0 && index < m_list->GetItemCount()) {
        m_list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(index);
    }
    // Runs for an index out of range too. Setting the item state can already have raised the
    // selection event, so an override must cope with being called twice in a row.
    OnListChanged();
}

namespace {

CMusicListPane::MusicFileChooser& FileChooser()
{
    // One chooser shared by all panes; it is empty until SetMusicFileChooser fills it.
    static CMusicListPane::MusicFileChooser chooser;
    return chooser;
}

std::vector<std::string> ShowMusicFileDialog(wxWindow* parent)
{
    wxFileDialog dialog(parent, wxString(), wxString::FromUTF8(GetDialogStartFolder(DialogFolderKind::Music)),
                        wxString(),
                        wxString::FromUTF8(TranslateWord("Music Files")) +
                            "(*.mp3;*.wma;*.wav)|*.mp3;*.wma;*.wav;*.MP3;*.WMA;*.WAV|"
                            "MP3 (*.mp3)|*.mp3;*.MP3|Windows Media Audio(*.wma)|*.wma;*.WMA|Wave(*.wav)|*.wav;*.WAV",
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    std::vector<std::string> files;
    if (dialog.ShowModal() != wxID_OK)
        return files;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths)
        files.push_back(path.ToStdString(wxConvUTF8));
    // A cancelled dialog has returned above, so it leaves the remembered folder alone.
    if (!files.empty())
        RememberDialogFolder(DialogFolderKind::Music, files.front());
    return files;
}

} // namespace

void CMusicListPane::SetMusicFileChooser(MusicFileChooser chooser)
{
    FileChooser() = std::move(chooser);
}

void CMusicListPane::AddMusic()
{
    // An empty stored function falls back to the dialog. This is a copy, so the chooser in use
    // survives being replaced while it runs.
    const MusicFileChooser chooser = FileChooser() ? FileChooser() : ShowMusicFileDialog;
    int last = -1;
    for (const std::string& file : chooser(this)) {
        const int before = m_list->GetItemCount();
        const int index = AddMusicFile(file);
        // The row count, not the returned index, shows whether the file was accepted. With two
        // rows present and the files good, bad, good, the calls return 2, 0 and 3, and last ends
        // as 3.
        if (m_list->GetItemCount() > before)
            last = index;
    }
    // The project is written once for the whole choice; if no file was accepted, project and
    // selection stay as they were.
    if (last >= 0) {
        SaveMusicList();
        Select(last);
    }
}

namespace {
// The basic theme step's music pane; the template step's panel gets its own message.
constexpr int kBasicMusicDialogId = 312;
} // namespace

void CMusicListPane::GetMusicFromCD()
{
    // The burn page lists the drives the import dialog reads from.
    auto* burnPage = LookupThemeWindow<CDlgBurnDisc>("CDlgBurnDisc");
    if (!burnPage)
        return;
    burnPage->StartEngineInit();
    CDlgImportAudioCD dialog(wxGetTopLevelParent(this));
    // OnTrackImported accepts either message, and it saves each accepted track itself, so nothing
    // is left to store when the dialog closes.
    dialog.SetNotifyTarget(this,
                           m_dialogId == kBasicMusicDialogId ? WM_THEME_MUSIC_CD_TRACK : WM_THEME_NEW_MUSIC_CD_TRACK);
    dialog.ShowModal();
}

void CMusicListPane::DeleteSelected()
{
    const int selected = GetSelection();
    if (selected < 0) {
        GetUIServices().MessageBox(LoadLangString(180), std::string(), UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    m_list->DeleteItem(selected);
    m_paths.erase(m_paths.begin() + selected);
    // Saved before the selection moves, so OnListChanged already finds the project up to date.
    SaveMusicList();
    const int count = m_list->GetItemCount();
    // Keeps the selection at the same place: deleting row 1 of three selects the former row 2, now
    // row 1, while deleting row 2 leaves two rows and selects row 1.
    if (count > 0)
        Select(selected < count ? selected : count - 1);
    else
        OnListChanged();
}
