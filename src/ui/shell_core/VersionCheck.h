#pragma once
#include "platform/core/Messages.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class MessageTarget;

constexpr unsigned WM_NO_NEW_VERSION = WM_USER + 1015;
// Carries the error text as a std::string payload.
constexpr unsigned WM_VERSION_CHECK_FAILED = WM_USER + 1016;

// The program's own version, from the build.
struct ProgramVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
};
ProgramVersion GetProgramVersion();

// The version file states a release as one number, major * 100 + minor ("216" is 2.16), and a
// build number. The program's version is reduced to the same number so that display and
// comparison agree (minor versions of 10 and more compare right); builds break ties.
unsigned ComparableVersion(const ProgramVersion& version);
bool IsNewerVersion(unsigned fileVersion, unsigned fileBuild, const ProgramVersion& program);

// Downloads url to path through the atomic file writer: the old file stays whole until the new
// one is complete. Empty on success, else a one-line reason. HTTP error statuses are failures.
// The optional flag aborts the transfer.
std::string DownloadUrlToFile(const std::string& url, const std::string& path,
                              const std::atomic<bool>* cancel = nullptr);

// What one check needs; filled on the GUI thread so the worker reads no settings or languages.
struct VersionCheckRequest {
    ProgramVersion version;
    std::string url;           // the version file's address
    std::string filePath;      // where the downloaded copy goes; empty: a private temporary folder
    std::string failureFormat; // printf format with the product name and the reason
    std::string productName;
};

// The window that receives the result of a check. Only the latest one counts; a window clears
// itself when it closes, and a result that finds no window is dropped.
void SetVersionCheckNotify(std::shared_ptr<MessageTarget> target);
void ClearVersionCheckNotify(const MessageTarget* target);

// Runs one check on the calling thread and posts its result to the notification window.
void VersionCheckThread(const VersionCheckRequest& request, const std::atomic<bool>* cancel = nullptr);

// Owns the worker of a check: starting a new check cancels and joins the previous one, and the
// destructor cancels and joins, so no check outlives the program.
class CVersionChecker {
public:
    ~CVersionChecker();
    void Start(const VersionCheckRequest& request);
    void Cancel();
    bool IsRunning() const;

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<std::atomic<bool>> m_running;
};

CVersionChecker& GetVersionChecker();

// The address of the product's web server, without a trailing '/'.
std::string GetProductServer();
