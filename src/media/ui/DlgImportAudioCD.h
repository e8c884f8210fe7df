#pragma once
#include "media/disc/OpticalDriveManager.h"
#include "platform/core/Event.h"
#include "platform/core/JobReporter.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <thread>

class CDiscChangeWatcher;
class CPcmStreamPlayer;
class ViMessageEvent;
class WxMessageTarget;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

// "Import Audio CD Tracks": lists the tracks of the audio CD in the drive chosen on the burn
// page, rips the checked ones to WAV files in the temporary folder (each announced to the
// notify window) and plays a track straight from the disc.
class CDlgImportAudioCD : public wxDialog {
public:
    static constexpr int kDialogId = 233;
    static constexpr int kTrackList = 1021;
    static constexpr int kDeviceCombo = 1243;
    static constexpr int kStatus = 1012;
    static constexpr int kExtract = 1282;
    static constexpr int kRefreshToc = 1082;
    static constexpr int kPlay = 1083;
    static constexpr int kStop = 1090;
    static constexpr int kEject = 1031;
    static constexpr int kVolume = 1288;
    static constexpr int kCancel = 1039;
    static constexpr int kClose = 1003;

    enum WorkMode { kIdle = 0, kRipping = 1, kPreviewing = 2 };

    explicit CDlgImportAudioCD(wxWindow* parent);
    ~CDlgImportAudioCD() override;

    // Where every finished WAV file is announced: message with wParam a heap std::string of the
    // path, which the receiver deletes. Call before the dialog runs.
    void SetNotifyTarget(wxWindow* window, unsigned message);

    void RefreshToc();
    void Extract();
    void Play();
    // Asks the running rip or preview to stop and returns at once: the window keeps working
    // while a slow drive finishes its read, and the work winds up when its thread has ended.
    void CancelWork();
    // Opens the desktop's volume control.
    void OpenVolume();
    WorkMode GetWorkMode() const { return m_workMode; }
    bool IsCancelling() const { return m_cancelling; }
    wxListCtrl* GetTrackList() const { return m_list; }
    wxString GetStatusText() const;

    // Run by a 500 ms timer until a drive manager with drives appears: fills the device list
    // and reads the table of contents.
    void PollDriveManager();

private:
    void OnPlayTimer();
    void UpdateSelectionStatus();
    void EnableForWork(bool working);
    void ClearStatusColumn();
    void SetRowStatus(int row, const wxString& text);
    // Runs work on the worker thread; m_workerDone is set when it has returned.
    void StartWorker(std::function<void()> work);
    // Waits for the worker to end while the window keeps answering, then joins it.
    void JoinWorker();
    // The worker has ended: back to idle, and on to what was asked for meanwhile.
    void FinishWork();
    // Watches the drive whose tracks are listed now, for a disc put in or taken out.
    void WatchListedDrive();
    void CloseDialog();
    void OnViMessage(ViMessageEvent& event);

    wxListCtrl* m_list = nullptr;
    wxChoice* m_devices = nullptr;
    wxStaticText* m_status = nullptr;
    wxButton* m_extract = nullptr;
    wxButton* m_refresh = nullptr;
    wxButton* m_play = nullptr;
    wxButton* m_stop = nullptr;
    wxButton* m_eject = nullptr;
    wxButton* m_volume = nullptr;
    wxButton* m_close = nullptr;
    wxTimer m_driveTimer;
    wxTimer m_playTimer;
    CdToc m_toc;
    Event m_cancel;
    Event m_workerDone{true};
    // A cancel waiting for the worker, and a close or a play asked for meanwhile.
    bool m_cancelling = false;
    bool m_closeWhenCancelled = false;
    bool m_playWhenCancelled = false;
    WorkMode m_workMode = kIdle;
    bool m_ripStopped = false;
    // What the rip reported; its errors are shown when it has ended.
    JobLog m_ripLog{&m_cancel};
    int m_previewRow = -1;
    std::uint64_t m_previewLengthSectors = 0;
    std::unique_ptr<CPcmStreamPlayer> m_player;
    std::shared_ptr<WxMessageTarget> m_self;
    std::shared_ptr<WxMessageTarget> m_notify;
    unsigned m_notifyMessage = 0;
    std::thread m_worker;
    // Declared last: its thread ends before the members it posts through go.
    std::unique_ptr<CDiscChangeWatcher> m_discWatcher;
};
