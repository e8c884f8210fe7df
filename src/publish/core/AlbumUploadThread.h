#pragma once
#include "publish/core/HttpClient.h"
#include "publish/core/UploadReply.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class JobReporter;
class MessageTarget;

// What an upload needs, copied when it starts.
struct AlbumUploadRequest {
    std::string serviceUrl;
    std::string user;
    std::string password;
    std::string agent = "Moravel Uploader";
    std::string objectPath; // "/services/uploadNew.php" for template themes, else "/services/upload.php"
    std::vector<std::string> files;
    long long totalBytes = 0;
    std::string title;
    std::string description;
    std::string tag;
    int privacy = 0; // 1 private, anything else public
    std::string logPath;
    bool openPageLink = false;
    HttpLimits limits;
};

// The upload page's side of the thread; called on the upload thread, so the page carries the
// calls to its own thread.
class AlbumUploadView {
public:
    virtual ~AlbumUploadView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetLogText(const std::string& text) = 0;
    // Both bars and the time text (empty: keep the old text).
    virtual void SetProgress(long long sentBytes, long long fileBytes, long long fileLength,
                             const std::string& timeText) = 0;
    // The upload failed or was cancelled: hide the overall bar and the log text.
    virtual void HideProgress() = 0;
    // The album is made: hide the bar and log text, show the history button and the link.
    virtual void ShowAlbumLink(const std::string& linkText, const std::string& url) = 0;
};

// The album upload worker: one multipart post per file, then the final post that makes the
// album (or the cancel post after a stop). Ends by posting WM_UPLOAD_FINISHED to notify; why it
// failed has gone to the reporter by then. The worker shows no message box itself.
class CAlbumUploadThread {
public:
    enum class Outcome { kNone, kConnectFailed, kAborted, kCanceled, kDone };

    CAlbumUploadThread() = default;
    ~CAlbumUploadThread();
    CAlbumUploadThread(const CAlbumUploadThread&) = delete;
    CAlbumUploadThread& operator=(const CAlbumUploadThread&) = delete;

    // Starts the worker; false while one is still running.
    bool Start(const AlbumUploadRequest& request, AlbumUploadView* view, MessageTarget* notify,
               JobReporter* reporter = nullptr);
    void Stop() { m_stop = 1; }
    bool IsRunning() const { return m_running; }
    void Join();
    Outcome GetOutcome() const { return m_outcome; }
    std::string GetUploadId() const { return m_uploadId; }

    // Runs the upload on the calling thread (the worker's body).
    void Run();

    static std::string MakeUploadId();

private:
    AlbumUploadRequest m_request;
    AlbumUploadView* m_view = nullptr;
    MessageTarget* m_notify = nullptr;
    JobReporter* m_reporter = nullptr;
    bool m_refused = false; // the service refused a file (code 704)
    std::atomic<int> m_stop{0};
    std::atomic<bool> m_running{false};
    std::atomic<Outcome> m_outcome{Outcome::kNone};
    std::string m_uploadId;
    std::thread m_thread;
};
