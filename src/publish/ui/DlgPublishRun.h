#pragma once
#include "platform/core/JobReporter.h"
#include "publish/core/BasicMovie.h"
#include "ui/controls/MinimiseWithMainWindow.h"

#include <wx/dialog.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class CBasicPublishThread;
class CDlgAlbumUpload;
class CDlgPublishOK;
class CDlgPublishProgress;
class CMoravelID;
class CMoravelInfo;
class Event;
class MessageTarget;
class ViMessageEvent;
class WxMessageTarget;
class wxButton;

// The modal window in which a publish runs: progress while the worker builds, then by output
// mode the success page, the disc, or the album account and information pages before the upload.
class CDlgPublishRun : public wxDialog {
public:
    static constexpr int kDialogId = 138;
    static constexpr int kCancel = 1039;
    static constexpr int kUpload = 1129;
    static constexpr int kNext = 1001;

    // A basic-theme run gets the movie the publish page set up; its thread completes and saves it.
    CDlgPublishRun(wxWindow* parent, Event* cancel, std::uintptr_t recorder,
                   std::unique_ptr<CBasicMovie> movie = nullptr);
    ~CDlgPublishRun() override;

    CDlgPublishProgress* GetProgressPage() const { return m_progress; }
    CDlgPublishOK* GetOkPage() const { return m_ok; }
    CDlgAlbumUpload* GetUploadPage() const { return m_upload; }
    CMoravelID* GetAccountPage() const { return m_account; }
    CMoravelInfo* GetInfoPage() const { return m_info; }
    wxButton* GetButton(int id) const;
    bool IsUploadRunning() const { return m_uploadRunning; }
    MessageTarget* GetMessageTarget() const;
    // The cancel question: on Yes the run is told to stop (and a running upload too).
    void AskCancel();

protected:
    // Starts the worker; false when it could not start (the dialog then closes).
    virtual bool StartWork();
    virtual void OnViMessage(ViMessageEvent& event);
    virtual void OnClose();
    void ShowPage(wxWindow* page);
    void RequestUpload();
    void StartUpload();

    Event* m_cancel = nullptr;
    std::uintptr_t m_recorder = 0;
    std::shared_ptr<WxMessageTarget> m_target;
    // Why the run failed, told by its worker and shown when the run has ended.
    JobLog m_log;

private:
    void Translate();
    void StartDiscBurn();
    void OnPaint(wxPaintEvent& event);

    CDlgPublishProgress* m_progress = nullptr;
    CDlgPublishOK* m_ok = nullptr;
    CDlgAlbumUpload* m_upload = nullptr;
    CMoravelID* m_account = nullptr;
    CMoravelInfo* m_info = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_closeButton = nullptr;
    wxButton* m_uploadButton = nullptr;
    wxButton* m_nextButton = nullptr;
    bool m_uploadRunning = false;
    bool m_started = false;
    std::thread m_discThread;
    std::unique_ptr<CBasicMovie> m_movie;
    std::unique_ptr<CBasicPublishThread> m_publishThread;
    std::atomic<int> m_burnResult{-1};
    CMinimiseWithMainWindow m_minimise{this};
    // What the disc thread reported; shown here once the burn has ended.
    JobLog m_burnLog;
};
