#pragma once
#include "platform/core/JobReporter.h"
#include "publish/core/AlbumUploadThread.h"

#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

class CHyperlinkStatic;
class WxMessageTarget;
class wxButton;
class wxGauge;
class wxStaticText;

// The run dialog's upload page: collects the finished files, checks their size and uploads
// them to the album service on a worker thread.
class CDlgAlbumUpload : public wxPanel, public AlbumUploadView {
public:
    static constexpr int kDialogId = 231;
    static constexpr int kStart = 1004;
    static constexpr int kStop = 1006;
    static constexpr int kViewLog = 1130;

    explicit CDlgAlbumUpload(wxWindow* parent);
    ~CDlgAlbumUpload() override;

    // Lists the files and starts the upload; refuses an empty or oversized album.
    void Start();
    void Stop();
    // Once the upload has ended: shows why it failed, when it did.
    void ShowErrors();
    // Empties the status, log and link texts (the page starts without them).
    void ClearTexts();
    bool IsUploading() { return m_thread.IsRunning(); }
    const std::vector<std::string>& GetFiles() const { return m_files; }
    CAlbumUploadThread& GetThread() { return m_thread; }
    wxString GetStatusText() const;
    wxString GetLogText() const;

    // AlbumUploadView, called on the upload thread.
    void SetStatus(const std::string& text) override;
    void SetLogText(const std::string& text) override;
    void SetProgress(long long sentBytes, long long fileBytes, long long fileLength,
                     const std::string& timeText) override;
    void HideProgress() override;
    void ShowAlbumLink(const std::string& linkText, const std::string& url) override;

private:
    std::string MakeUploadThumbnail();
    void PostToParent(unsigned message);

    CHyperlinkStatic* m_link = nullptr;
    wxStaticText* m_time = nullptr;
    wxButton* m_stopButton = nullptr;
    wxButton* m_startButton = nullptr;
    wxButton* m_viewLog = nullptr;
    wxStaticText* m_log = nullptr;
    wxStaticText* m_status = nullptr;
    wxGauge* m_overall = nullptr;
    wxGauge* m_file = nullptr;
    std::vector<std::string> m_files;
    long long m_total = 0;
    std::shared_ptr<WxMessageTarget> m_notify;
    CAlbumUploadThread m_thread;
    JobLog m_report;
};
