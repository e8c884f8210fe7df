/*
 * Lists the tracks of an audio CD and runs one job at a time on a worker thread: a rip of the
 * checked tracks or a preview of the selected one. The worker reports by messages posted through
 * m_self, and OnViMessage turns them into changes of the controls. m_workMode says which job runs;
 * FinishWork sets it back to idle once the worker's ENDED message arrives. A cancel, close or
 * replay asked for during a job does not wait: it sets flags and m_cancel, and FinishWork does the
 * rest. List rows refer to m_toc by index, so both are rebuilt together.
 */
#include "media/ui/DlgImportAudioCD.h"

#include "app/core/AppData.h"
#include "app/core/Localisation.h"
#include "media/disc/CdRipJob.h"
#include "media/disc/DiscChangeWatcher.h"
#include "media/audio/PcmStreamPlayer.h"
#include "platform/core/BytePipe.h"
#include "platform/core/UIServices.h"
#include "platform/core/VolumeControl.h"
#include "platform/wx/PumpingWait.h"
#include "platform/wx/WxMessageTarget.h"
#include "ui/shell/LangWindow.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
// Both timers send wxEVT_TIMER to the dialog, and these ids keep their handlers apart.
constexpr int kDriveTimerId = 500;
constexpr int kPlayTimerId = 3023;
// Posted by the disc watcher when a disc went into or out of the listed drive.
constexpr unsigned WM_CDDISC_CHANGED = WM_USER + 930;

template <typename... Args>
wxString Format(int stringId, Args... args)
{
    return wxString::FromUTF8(FormatLangString(stringId, args...));
}

wxString Lang(int stringId)
{
    return wxString::FromUTF8(LoadLangString(stringId).c_str());
}

// The length column: "%02d:%02d" from a sector count (75 sectors a second).
wxString LengthText(std::uint64_t sectors)
{
    char text[32];
    // A minute is 75 * 60 = 4500 sectors. For 20000 sectors the minutes are 4 and the seconds 266
    // % 60 = 26, giving "04:26"; the odd sectors are dropped.
    std::snprintf(text, sizeof(text), "%02d:%02d", int(sectors / 4500), int((sectors / 75) % 60));
    return text;
}
} // namespace

CDlgImportAudioCD::CDlgImportAudioCD(wxWindow* parent)
    : wxDialog(parent, kDialogId, "Import Audio CD Tracks", wxDefaultPosition, wxSize(540, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_driveTimer(this, kDriveTimerId), m_playTimer(this, kPlayTimerId), m_player(std::make_unique<CPcmStreamPlayer>())
{
    // The worker and the disc watcher both post through this target, so it has to exist before
    // either of them starts.
    m_self = WxMessageTarget::Create(this);
    m_devices = new wxChoice(this, kDeviceCombo);
    m_refresh = new wxButton(this, kRefreshToc, "Refresh TOC");
    m_list = new wxListCtrl(this, kTrackList, wxDefaultPosition, wxSize(440, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->EnableCheckBoxes(true);
    // The first column also holds the check box.
    const int widths[4] = {64, 160, 75, 150};
    // The heading ids follow the column number, 182 to 185, so the order of the columns and of
    // those strings must stay the same.
    for (int c = 0; c < 4; ++c)
        m_list->AppendColumn(Lang(182 + c), wxLIST_FORMAT_LEFT, widths[c]);
    m_play = new wxButton(this, kPlay, wxString::FromUTF8("\u25B6"), wxDefaultPosition, wxSize(40, 30));
    m_stop = new wxButton(this, kStop, wxString::FromUTF8("\u25A0"), wxDefaultPosition, wxSize(40, 30));
    m_eject = new wxButton(this, kEject, wxString::FromUTF8("\u23CF"), wxDefaultPosition, wxSize(40, 30));
    m_play->SetToolTip("Play");
    m_stop->SetToolTip("Stop");
    m_eject->SetToolTip("Eject");
    m_volume = new wxButton(this, kVolume, "Volume");
    m_status = new wxStaticText(this, kStatus, wxString());
    m_extract = new wxButton(this, kExtract, "&Extract");
    m_close = new wxButton(this, kClose, "Close");

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_devices, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(m_refresh, 0, wxLEFT, 6);
    auto* transport = new wxBoxSizer(wxHORIZONTAL);
    transport->Add(m_play);
    transport->Add(m_stop, 0, wxLEFT, 4);
    transport->Add(m_eject, 0, wxLEFT, 4);
    transport->Add(m_volume, 0, wxLEFT, 12);
    transport->AddStretchSpacer();
    transport->Add(m_extract);
    transport->Add(m_close, 0, wxLEFT, 6);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, 10);
    column->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(m_status, 0, wxEXPAND | wxALL, 10);
    column->Add(transport, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(column);
    TranslateDialog(this, kDialogId);
    // The disc watcher does not exist yet at this point, which is why EnableForWork tests the
    // pointer before pausing it.
    EnableForWork(false);
    UpdateSelectionStatus();

    Bind(wxEVT_VI_MESSAGE, &CDlgImportAudioCD::OnViMessage, this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { PollDriveManager(); }, kDriveTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { OnPlayTimer(); }, kPlayTimerId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Extract(); }, kExtract);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RefreshToc(); }, kRefreshToc);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshToc(); }, kDeviceCombo);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Play(); }, kPlay);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (m_workMode == kPreviewing)
                CancelWork();
        },
        kStop);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (COpticalDriveManager* manager = CurrentOpticalDriveManager.load())
                manager->EjectDisc();
            // Read again after the eject, so that the rows of the ejected disc do not stay listed.
            RefreshToc();
        },
        kEject);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OpenVolume(); }, kVolume);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CancelWork(); }, kCancel);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(); }, kClose);
    // The event is not skipped, so the default close handling of wxWidgets does not run and
    // CloseDialog alone decides when the window goes.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            CloseDialog();
        else
            event.Skip();
    });
    Bind(
        wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent&) { UpdateSelectionStatus(); }, kTrackList);
    Bind(
        wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent&) { UpdateSelectionStatus(); }, kTrackList);
    Bind(
        wxEVT_LIST_ITEM_ACTIVATED,
        [this](wxListEvent&) {
            if (m_workMode == kRipping)
                return;
            if (m_workMode == kPreviewing) {
                // Played again once the running preview has stopped.
                m_playWhenCancelled = true;
                // CancelWork returns at once. FinishWork later finds m_playWhenCancelled set and
                // calls Play, which takes the row selected at that moment.
                CancelWork();
                return;
            }
            Play();
        },
        kTrackList);
    // Created after the handlers are bound, so that a disc message finds OnViMessage in place.
    m_discWatcher = std::make_unique<CDiscChangeWatcher>(m_self.get(), WM_CDDISC_CHANGED);
    m_driveTimer.Start(500);
}

CDlgImportAudioCD::~CDlgImportAudioCD()
{
    // The watcher goes first because it posts through m_self, which is detached at the end.
    m_discWatcher.reset();
    m_driveTimer.Stop();
    m_playTimer.Stop();
    // Set before the join; otherwise the join would wait for the whole rip or preview to run its
    // course.
    m_cancel.Set();
    // Too late to keep the window answering: the dialog is going.
    if (m_worker.joinable())
        m_worker.join();
    // Detached only after the join, since the worker may post until its very end.
    m_self->Detach();
}

void CDlgImportAudioCD::SetNotifyTarget(wxWindow* window, unsigned message)
{
    m_notify = window ? WxMessageTarget::Create(window) : nullptr;
    m_notifyMessage = message;
}

wxString CDlgImportAudioCD::GetStatusText() const
{
    return m_status->GetLabel();
}

void CDlgImportAudioCD::PollDriveManager()
{
    COpticalDriveManager* manager = CurrentOpticalDriveManager.load();
    // The timer goes on running after this return, so the next tick tries again.
    if (!manager || manager->GetDeviceCount() == 0)
        return;
    m_devices->Clear();
    for (int i = 0; i < manager->GetDeviceCount(); ++i) {
        const OpticalDeviceRecord* record = manager->GetDevice(i);
        char text[320];
        std::snprintf(text, sizeof(text), "%s %s %s", record->vendor, record->product, record->revision);
        m_devices->Append(wxString::FromUTF8(text));
    }
    // Setting the selection in code sends no wxEVT_CHOICE, so RefreshToc has to be called directly
    // below.
    m_devices->SetSelection(0);
    m_driveTimer.Stop();
    RefreshToc();
}

void CDlgImportAudioCD::RefreshToc()
{
    m_list->DeleteAllItems();
    // The item data of the rows are indices into this vector, so rows and tracks are emptied
    // together. With no rows left, UpdateSelectionStatus never looks into the empty vector.
    m_toc.tracks.clear();
    COpticalDriveManager* manager = CurrentOpticalDriveManager.load();
    if (!manager) {
        UpdateSelectionStatus();
        return;
    }
    wxBusyCursor busy;
    m_status->SetLabel(Lang(57479));
    SetTitle(Lang(57476));
    // After a failed read the list stays empty, and the status line shows the text for a list
    // without rows.
    if (!manager->ReadToc(&m_toc)) {
        UpdateSelectionStatus();
        return;
    }
    for (std::size_t i = 0; i < m_toc.tracks.size(); ++i) {
        const long row = m_list->InsertItem(long(i), wxString::Format("%02d", int(i + 1)));
        // The row keeps its index into m_toc.tracks; the status line, Extract and Play find the
        // track through it.
        m_list->SetItemData(row, long(i));
        m_list->SetItem(row, 1, Format(187, int(i + 1)));
        // end_sector is the first sector after the track, so the difference is the length without
        // adding one.
        m_list->SetItem(row, 2, LengthText(m_toc.tracks[i].end_sector - m_toc.tracks[i].first_sector));
    }
    // With a first row selected, Play and Extract have a track to work on before the user clicks
    // one.
    if (m_list->GetItemCount() > 0)
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    UpdateSelectionStatus();
    WatchListedDrive();
}

void CDlgImportAudioCD::WatchListedDrive()
{
    if (!m_discWatcher)
        return;
    COpticalDriveManager* manager = CurrentOpticalDriveManager.load();
    const OpticalDeviceRecord* drive = manager ? manager->GetSelectedDevice() : nullptr;
    // Without a manager or a selected drive the name passed is empty. The signature is that of the
    // listed disc, so this must run after m_toc has been filled.
    m_discWatcher->Watch(drive ? drive->drive_name : std::string(), DiscSignature(m_toc));
}

void CDlgImportAudioCD::OpenVolume()
{
    const char* path = std::getenv("PATH");
    const std::vector<std::string> command = FindVolumeControl(path ? path : "/usr/local/bin:/usr/bin:/bin");
    if (command.empty()) {
        GetUIServices().MessageBox(TranslateWord("No volume control was found. Install one, for example "
                                                 "pavucontrol, to set the volume of the sound output."),
                                   TranslateWord("Volume"), UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    // The pointers refer to the strings in command, which must stay alive and unchanged until
    // wxExecute has returned.
    std::vector<const char*> argv;
    for (const std::string& argument : command)
        argv.push_back(argument.c_str());
    // wxExecute finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // Started on its own, never through a shell; it lives on after this dialog.
    if (wxExecute(argv.data(), wxEXEC_ASYNC) == 0)
        GetUIServices().MessageBox(TranslateWord("The volume control could not be started.") + "\n\n" + command[0],
                                   TranslateWord("Volume"), UIServices::OK | UIServices::ICONERROR);
}

void CDlgImportAudioCD::UpdateSelectionStatus()
{
    const int rows = m_list->GetItemCount();
    if (rows == 0) {
        m_status->SetLabel(Lang(186));
        return;
    }
    int checked = 0;
    std::uint64_t sectors = 0;
    for (int row = 0; row < rows; ++row) {
        if (m_list->IsItemChecked(row)) {
            ++checked;
            const CdTocTrack& track = m_toc.tracks[std::size_t(m_list->GetItemData(row))];
            sectors += track.end_sector - track.first_sector;
        }
    }
    // Minutes, seconds and left-over sectors of the sum: 20000 sectors give 4, 26 and 20000 % 75 =
    // 50.
    if (checked)
        m_status->SetLabel(Format(57477, checked, int(sectors / 4500), int((sectors / 75) % 60), int(sectors % 75)));
    else
        m_status->SetLabel(Lang(57478));
}

void CDlgImportAudioCD::ClearStatusColumn()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItem(row, 3, wxString());
}

void CDlgImportAudioCD::SetRowStatus(int row, const wxString& text)
{
    // Row numbers arrive in posted messages, so one that does not fit the present list is ignored.
    if (row >= 0 && row < m_list->GetItemCount())
        m_list->SetItem(row, 3, text);
}

// Callers set m_workMode first, because the working branches choose the buttons by it.
void CDlgImportAudioCD::EnableForWork(bool working)
{
    m_refresh->Enable(!working);
    m_devices->Enable(!working);
    m_close->Enable(!working);
    // The watcher rests during a job and goes on afterwards, when the dialog can read the disc
    // again.
    if (m_discWatcher)
        m_discWatcher->Pause(working);
    if (!working) {
        m_extract->SetLabel(wxString::FromUTF8(TranslateWord("&Extract").c_str()));
        for (wxButton* button : {m_extract, m_play, m_eject, m_volume})
            button->Enable();
        m_stop->Enable(false);
    } else if (m_workMode == kRipping) {
        m_extract->SetLabel(wxString::FromUTF8(TranslateWord("&Cancel").c_str()));
        m_extract->Enable();
        for (wxButton* button : {m_play, m_stop, m_eject, m_volume})
            button->Enable(false);
    } else {
        // The volume button is left out here, so the volume can be changed while a preview plays.
        for (wxButton* button : {m_extract, m_play, m_eject})
            button->Enable(false);
        m_stop->Enable();
    }
}

void CDlgImportAudioCD::Extract()
{
    // During a rip this same button carries the Cancel label, so a click on it ends up here.
    if (m_workMode == kRipping) {
        CancelWork();
        return;
    }
    if (m_workMode != kIdle)
        return;
    if (m_list->GetItemCount() == 0) {
        GetUIServices().MessageBox(LoadLangString(57462), "", UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    // The first pass only finds out whether a row is checked; its empty entries are thrown away
    // before the real list is built.
    std::vector<CdRipTrack> tracks;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->IsItemChecked(row))
            tracks.push_back({});
    }
    if (tracks.empty()) {
        const long selected = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected < 0) {
            GetUIServices().MessageBox(LoadLangString(57463), "", UIServices::OK);
            return;
        }
        // With nothing checked the selected row gets its check mark, so the second pass picks it
        // up like the others.
        m_list->CheckItem(selected, true);
        UpdateSelectionStatus();
    }
    tracks.clear();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->IsItemChecked(row))
            continue;
        const CdTocTrack& toc = m_toc.tracks[std::size_t(m_list->GetItemData(row))];
        // The row goes with the track because the rip messages name their line by it.
        tracks.push_back({row, toc.first_sector, toc.end_sector, m_list->GetItemText(row, 1).utf8_string()});
    }
    ClearStatusColumn();
    // The old thread has to end before m_cancel is reset, or a worker still winding up could miss
    // its cancel.
    JoinWorker();
    m_cancel.Reset();
    m_workMode = kRipping;
    m_ripStopped = false;
    m_ripLog.Clear();
    EnableForWork(true);
    COpticalDriveManager* manager = CurrentOpticalDriveManager.load();
    const std::uint32_t discId = ComputeDiscId(m_toc);
    const std::string temp = GetAppData()->GetTempFolder();
    // The locals are captured as copies, so the thread has its own track list and does not read
    // m_toc or the list control.
    StartWorker([=, this] {
        RipCdTracks(manager, tracks, discId, temp, &m_cancel, m_self.get(), m_notify.get(), m_notifyMessage,
                    &m_ripLog);
    });
}

void CDlgImportAudioCD::Play()
{
    if (m_workMode != kIdle)
        return;
    if (m_list->GetItemCount() == 0) {
        GetUIServices().MessageBox(LoadLangString(57462), "", UIServices::OK | UIServices::ICONINFORMATION);
        return;
    }
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0) {
        GetUIServices().MessageBox(LoadLangString(57463), "", UIServices::OK);
        return;
    }
    const CdTocTrack& toc = m_toc.tracks[std::size_t(m_list->GetItemData(row))];
    const CdRipTrack track{int(row), toc.first_sector, toc.end_sector, std::string()};
    m_previewLengthSectors = toc.end_sector - toc.first_sector;
    ClearStatusColumn();
    JoinWorker();
    m_cancel.Reset();
    m_workMode = kPreviewing;
    EnableForWork(true);
    COpticalDriveManager* manager = CurrentOpticalDriveManager.load();
    StartWorker([=, this] {
        // The player takes its input from this pipe while ReadCdTrackToPipe fills it, so sound can
        // start before the track has been read completely.
        auto pipe = std::make_shared<BytePipe>(0x100000);
        Event playerDone;
        m_self->PostMessage(WM_CDPREVIEW_STARTED, std::uintptr_t(track.row), 0);
        PcmPlayParams params;
        params.input = pipe;
        params.stopEvent = &m_cancel;
        params.doneEvent = &playerDone;
        params.byteLimit = 0;
        const bool playing = m_player->Play(params) != 0;
        const int read = ReadCdTrackToPipe(manager, track, true, pipe.get(), &m_cancel, m_self.get());
        // The player holds the address of playerDone, which lives on this thread's stack, so it
        // must be finished before the function returns.
        if (playing)
            m_player->Join();
        // FINISHED is sent only for a result of 0 and clears the row. ENDED below follows in every
        // case, because it alone brings the dialog back to idle.
        if (read == 0)
            m_self->PostMessage(WM_CDPREVIEW_FINISHED, std::uintptr_t(track.row), 0);
        m_self->PostMessage(WM_CDPREVIEW_ENDED, 0, 0);
    });
    m_playTimer.Start(1000);
}

void CDlgImportAudioCD::OnPlayTimer()
{
    // No preview row is known until the first WM_CDPREVIEW_PROGRESS arrives; earlier ticks write
    // nothing.
    if (m_previewRow < 0)
        return;
    const std::uint64_t p = m_player->GetPlayPosition();
    const std::uint64_t s = m_previewLengthSectors;
    // The position counts bytes at 44100 * 4 = 176400 a second, or 10584000 a minute, while the
    // length counts sectors. A position of 15876000 is 90 seconds and shows as 1 and 30.
    SetRowStatus(m_previewRow,
                 Format(57473, int(p / 10584000), int((p / 176400) % 60), int(s / 4500), int((s / 75) % 60)));
}

// Needs a joined m_worker: assigning to a std::thread that is still joinable ends the program.
// Extract and Play call JoinWorker first.
void CDlgImportAudioCD::StartWorker(std::function<void()> work)
{
    // Reset before the thread starts, so that the signal of a very short job is not wiped out.
    m_workerDone.Reset();
    m_worker = std::thread([this, work = std::move(work)] {
        work();
        m_workerDone.Set();
    });
}

void CDlgImportAudioCD::JoinWorker()
{
    if (!m_worker.joinable())
        return;
    // A drive stuck in a slow read may take a while to notice the cancel.
    WaitWhilePumping(m_workerDone);
    // Handlers run during the wait, and one of them may already have joined the thread through
    // FinishWork; joining twice would throw.
    if (m_worker.joinable())
        m_worker.join();
}

// Does nothing when idle or when a cancel is already under way. The mode stays as it is until
// FinishWork runs.
void CDlgImportAudioCD::CancelWork()
{
    if (m_workMode == kIdle || m_cancelling)
        return;
    m_cancelling = true;
    m_cancel.Set();
    m_player->StopOutput();
    // Nothing more to stop; Close stays usable and closes once the work has ended.
    m_extract->Enable(false);
    m_stop->Enable(false);
    m_close->Enable();
    // A worker that ended before the cancel has already posted its last message.
}

void CDlgImportAudioCD::FinishWork()
{
    // The ENDED message is posted from inside the work, so the thread may still be returning when
    // it is handled.
    JoinWorker();
    m_playTimer.Stop();
    m_previewRow = -1;
    // Both values are kept for the status text below, because the members are cleared first. Idle
    // must be set before Play or CloseDialog is called, as both test for it.
    const WorkMode ended = m_workMode;
    const bool cancelled = m_cancelling;
    m_workMode = kIdle;
    m_cancelling = false;
    EnableForWork(false);
    if (ended == kRipping) {
        // After an error or a cancel the row says what happened; the status must not claim
        // success, and after an error it says what failed.
        if (m_ripLog.GetOutcome() == JobOutcome::kFailed)
            m_status->SetLabel(wxString::FromUTF8(m_ripLog.GetErrorText()));
        else if (m_ripStopped || cancelled)
            UpdateSelectionStatus();
        else
            m_status->SetLabel(Lang(57467));
    }
    // A close wins over a replay, and both flags are cleared so that neither acts after a later
    // job.
    if (m_closeWhenCancelled) {
        m_closeWhenCancelled = m_playWhenCancelled = false;
        CloseDialog();
    } else if (m_playWhenCancelled) {
        // Cleared before Play, or the end of the new preview would start it once more.
        m_playWhenCancelled = false;
        Play();
    }
}

void CDlgImportAudioCD::CloseDialog()
{
    // The first call during a job only leaves the request; FinishWork calls again when the mode is
    // idle, and then the window closes.
    if (m_workMode != kIdle) {
        // Closes when the work has wound up; the window keeps answering meanwhile.
        m_closeWhenCancelled = true;
        CancelWork();
        return;
    }
    JoinWorker();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void CDlgImportAudioCD::OnViMessage(ViMessageEvent& event)
{
    const int row = int(event.GetWParam());
    switch (event.GetMessage()) {
    case WM_CDRIP_PROGRESS:
        // The value is divided as an integer, so 455 shows as 45.
        SetRowStatus(row, Format(57472, int(event.GetLParam() / 10)));
        m_status->SetLabel(wxString::FromUTF8(FormatTranslatedText("Ripping track No. %d, please wait...", row + 1)));
        return;
    case WM_CDRIP_ERROR:
        m_ripStopped = true;
        SetRowStatus(row, Lang(57471));
        return;
    case WM_CDRIP_TRACK_STARTED: SetRowStatus(row, Lang(57469)); return;
    case WM_CDRIP_TRACK_FINISHED: SetRowStatus(row, Lang(189)); return;
    case WM_CDRIP_ENDED:
        // The mode test drops an ENDED message that does not belong to the running kind of job.
        if (m_workMode == kRipping)
            FinishWork();
        return;
    case WM_CDRIP_CANCELLED:
        m_ripStopped = true;
        // This message is handled for a preview too, where the row is cleared instead of marked.
        SetRowStatus(row, m_workMode == kPreviewing ? wxString() : Lang(57470));
        return;
    // Only the row is noted here; OnPlayTimer writes the time into it.
    case WM_CDPREVIEW_PROGRESS: m_previewRow = row; return;
    case WM_CDPREVIEW_STARTED: SetRowStatus(row, Lang(57474)); return;
    case WM_CDPREVIEW_FINISHED: SetRowStatus(row, wxString()); return;
    case WM_CDPREVIEW_ENDED:
        if (m_workMode == kPreviewing)
            FinishWork();
        return;
    case WM_CDDISC_CHANGED:
        // Reading the contents during a job would rebuild the rows and m_toc under it, so only the
        // watch is renewed.
        if (m_workMode == kIdle)
            RefreshToc();
        else
            WatchListedDrive(); // the watcher tells again once the work has ended
        return;
    default: event.Skip();
    }
}
