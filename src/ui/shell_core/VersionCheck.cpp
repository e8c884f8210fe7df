/*
 * Downloads a small version file, compares the version and build in it with the program's own, and
 * posts the outcome as a message to the window registered at that moment. CVersionChecker runs
 * VersionCheckThread on a worker thread; that fetches the file with DownloadUrlToFile, which needs
 * libcurl to be loaded, and reads the copy as an ini file. The notification target is shared
 * between threads under a mutex. The cancel flag is polled during the transfer and once more
 * before posting, so a check cancelled by then ends silently.
 */
#include "ui/shell_core/VersionCheck.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageTarget.h"
#include "platform/net/CurlLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>

#ifndef VI_VERSION_MAJOR
// Only the major macro is tested, so a build that defines it has to define all three.
#define VI_VERSION_MAJOR 1
#define VI_VERSION_MINOR 0
#define VI_VERSION_PATCH 0
#endif

namespace {

std::mutex g_notifyMutex;
std::shared_ptr<MessageTarget> g_notify;

// Returns a copy of the pointer, so the target stays alive while the worker posts to it even if
// its window clears itself meanwhile.
std::shared_ptr<MessageTarget> CurrentNotify()
{
    std::lock_guard lock(g_notifyMutex);
    return g_notify;
}

// GetPrivateProfileInt semantics: leading digits (with a sign) count, anything else gives 0,
// a missing key gives the default.
int ReadIniInt(const CIniFile& ini, const char* section, const char* key, int fallback)
{
    if (!ini.HasKey(section, key))
        return fallback;
    const std::string value = ini.GetString(section, key);
    char* end = nullptr;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    return end == value.c_str() ? 0 : static_cast<int>(parsed);
}

// libcurl's write callback: returning fewer bytes than were offered stops the transfer with
// CURLE_WRITE_ERROR.
size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    auto* out = static_cast<AtomicFileWriter*>(user);
    return out->Write(data, size * count) ? size * count : 0;
}

// A folder only this user can enter, for a check that has no cache folder to keep its copy in;
// a fixed name in a shared folder could be planted by someone else first.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder()
    {
        // TMPDIR counts only when it is an absolute path; unset, empty or relative gives /tmp.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/vuvedizarazide-XXXXXX";
        // mkdtemp fills in the X characters in place. If it fails, m_path stays empty, which the
        // caller has to test and which leaves the destructor nothing to delete.
        if (::mkdtemp(pattern.data()))
            m_path = pattern + "/";
    }
    ~PrivateTemporaryFolder()
    {
        if (!m_path.empty()) {
            std::error_code ignored;
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// libcurl's progress callback: a non-zero return aborts the transfer. A null flag means the
// download cannot be cancelled.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

// libcurl's functions; only called once LoadedCurl has answered at the start of the download.
const CurlModuleApi& Curl()
{
    return *LoadedCurl();
}

std::string FormatFailure(const VersionCheckRequest& request, const std::string& reason)
{
    // The format comes from the language file: substitute its two %s by hand rather than hand
    // outside text to printf.
    std::string text;
    const std::string& format = request.failureFormat;
    int argument = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            if (next == 's') {
                // The first %s takes the product name, later ones the reason: "%s: %s, 100%%" with
                // "App" and "timeout" gives "App: timeout, 100%".
                text += argument++ == 0 ? request.productName : reason;
                ++i;
                continue;
            }
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text.empty() ? reason : text;
}

} // namespace

ProgramVersion GetProgramVersion()
{
    // The patch number fills the build field, which breaks ties in IsNewerVersion.
    return {VI_VERSION_MAJOR, VI_VERSION_MINOR, VI_VERSION_PATCH};
}

unsigned ComparableVersion(const ProgramVersion& version)
{
    return version.major * 100 + version.minor;
}

// For a program 2.16 with build 5, 217 is newer whatever its build, 216 is newer from build 6 on,
// and 215 is not newer even with build 99.
bool IsNewerVersion(unsigned fileVersion, unsigned fileBuild, const ProgramVersion& program)
{
    const unsigned own = ComparableVersion(program);
    if (fileVersion != own)
        return fileVersion > own;
    return fileBuild > program.build;
}

std::string DownloadUrlToFile(const std::string& url, const std::string& path, const std::atomic<bool>* cancel)
{
    // This test comes first because Curl() dereferences the loaded library unconditionally.
    if (!LoadedCurl())
        return kCurlMissingMessage;
    // What an earlier download cut short by a crash left beside the file goes first.
    RemoveStaleTemporaries(path);
    AtomicFileWriter out(path);
    if (!out.IsOpen())
        return "Cannot create the file " + path;

    CURL* curl = Curl().easyInit();
    if (!curl)
        return "Cannot start the download";
    // libcurl writes here during the transfer, so the buffer has to outlive the handle. It starts
    // empty so that easyStrerror can supply the text when nothing was written.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Curl().easySetopt(curl, CURLOPT_URL, url.c_str());
    Curl().easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    Curl().easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    Curl().easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    Curl().easySetopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals, which act on the whole process, while this runs on a
    // worker thread.
    Curl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    Curl().easySetopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    Curl().easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    Curl().easySetopt(curl, CURLOPT_WRITEDATA, &out);
    // libcurl calls the progress callback, and with it the cancel test, only when progress
    // reporting is on.
    Curl().easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    Curl().easySetopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    Curl().easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));

    const CURLcode code = Curl().easyPerform(curl);
    long status = 0;
    Curl().easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    Curl().easyCleanup(curl);

    // The order matters: Commit comes last, so the old file is replaced only after a complete
    // transfer with a status below 400. An HTTP error page arrives as CURLE_OK and needs its own
    // test.
    std::string error;
    if (code == CURLE_WRITE_ERROR)
        error = "Cannot write the file " + path;
    else if (code != CURLE_OK)
        error = errorBuffer[0] ? errorBuffer : Curl().easyStrerror(code);
    else if (status >= 400)
        error = "The server answered with HTTP status " + std::to_string(status);
    else if (!out.Commit())
        error = "Cannot write the file " + path;
    if (!error.empty())
        out.Discard();
    return error;
}

void SetVersionCheckNotify(std::shared_ptr<MessageTarget> target)
{
    std::lock_guard lock(g_notifyMutex);
    g_notify = std::move(target);
}

void ClearVersionCheckNotify(const MessageTarget* target)
{
    std::lock_guard lock(g_notifyMutex);
    // A window that closes late must not remove the target a newer window has set.
    if (g_notify.get() == target)
        g_notify.reset();
}

void VersionCheckThread(const VersionCheckRequest& request, const std::atomic<bool>* cancel)
{
    // Declared at function level so that the folder lasts until the file has been read; leaving
    // the function deletes it.
    std::optional<PrivateTemporaryFolder> scratch;
    std::string filePath = request.filePath;
    if (filePath.empty()) {
        scratch.emplace();
        filePath = scratch->Path().empty() ? std::string() : scratch->Path() + "version.ini";
    }
    const std::string error = filePath.empty() ? std::string("Cannot create a temporary folder")
                                               : DownloadUrlToFile(request.url, filePath, cancel);
    // Tested before the error, because an aborted transfer also returns an error text.
    if (cancel && cancel->load())
        return;
    const auto target = CurrentNotify();
    if (!target)
        return;
    if (!error.empty()) {
        target->PostMessageWith(WM_VERSION_CHECK_FAILED, 0, 0, FormatFailure(request, error));
        return;
    }
    CIniFile ini;
    ini.Load(filePath); // an unreadable file reads as empty: version 0
    const int version = ReadIniInt(ini, "Gerneral", "version", 0);
    const int build = ReadIniInt(ini, "Gerneral", "build", 0);
    // Negative numbers count as 0: a plain cast would turn -1 into 4294967295, newer than the
    // program.
    const unsigned fileVersion = version < 0 ? 0u : static_cast<unsigned>(version);
    const unsigned fileBuild = build < 0 ? 0u : static_cast<unsigned>(build);
    const unsigned message =
        IsNewerVersion(fileVersion, fileBuild, request.version) ? WM_NEW_VERSION_FOUND : WM_NO_NEW_VERSION;
    target->PostMessage(message, fileVersion, static_cast<std::intptr_t>(fileBuild));
}

CVersionChecker::~CVersionChecker()
{
    Cancel();
}

void CVersionChecker::Start(const VersionCheckRequest& request)
{
    // The old worker has to be joined first, since assigning to a joinable std::thread terminates
    // the program.
    Cancel();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    // Set before the thread starts, so IsRunning is right as soon as Start returns.
    m_running = std::make_shared<std::atomic<bool>>(true);
    m_thread = std::thread([request, cancel = m_cancel, running = m_running] {
        VersionCheckThread(request, cancel.get());
        running->store(false);
    });
}

// Blocks until the worker has returned, so the worker itself must not call it. Before the first
// Start there is neither flag nor thread, and nothing happens.
void CVersionChecker::Cancel()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_thread.joinable())
        m_thread.join();
}

bool CVersionChecker::IsRunning() const
{
    return m_running && m_running->load();
}

CVersionChecker& GetVersionChecker()
{
    // Built on first use and so destroyed before g_notify and its mutex, which the worker may need
    // until it is joined.
    static CVersionChecker checker;
    return checker;
}

std::string GetProductServer()
{
    // An empty variable counts as unset, and all trailing slashes go: "host//" becomes "host".
    if (const char* server = std::getenv("VUVEDIZARAZIDE_SERVER"); server && *server) {
        std::string value = server;
        while (!value.empty() && value.back() == '/')
            value.pop_back();
        return value;
    }
    return "https://www.vuvedizarazide.com";
}
