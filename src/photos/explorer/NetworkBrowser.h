#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One entry of the network neighbourhood.
struct NetworkResource {
    // Folder: a folder inside a share; File: a file inside a share (ListFolder only).
    enum DisplayType { Domain = 1, Server = 2, Share = 3, Folder = 4, File = 5 };
    DisplayType displayType = Domain;
    std::string name; // workgroup, server, share, folder or file name
    std::string url;  // smb://... address of the entry, not percent-encoded
    std::string comment;
    std::uint64_t size = 0;   // files of ListFolder
    std::time_t modified = 0; // entries of ListFolder
};

// Browses the SMB network through libsmbclient without credentials: the workgroups of the
// network ("smb://"), the servers of a workgroup, the file shares of a server and the folders and
// files of a share. Calls block for at most the timeout (reading a file, for each piece). Each
// browser has its own connection state; the program's browsers take turns in the library, so
// they may live on different threads, each used by one thread at a time.
class CNetworkBrowser {
public:
    explicit CNetworkBrowser(int timeoutMs = 5000);
    virtual ~CNetworkBrowser();
    CNetworkBrowser(const CNetworkBrowser&) = delete;
    CNetworkBrowser& operator=(const CNetworkBrowser&) = delete;

    // The entries below url; inside a share its folders as ListFolder gives them. False, with
    // nothing listed, when the url is not an smb:// address, the library could not start or the
    // enumeration failed.
    virtual bool Enumerate(const std::string& url, std::vector<NetworkResource>& entries);

    // The subfolders (Folder) and files (File) directly inside a share or a folder of a share,
    // with sizes and times; hidden and system entries, and names that start with a dot, are left
    // out. False, with nothing listed, when the folder could not be read.
    virtual bool ListFolder(const std::string& url, std::vector<NetworkResource>& entries);

    // Reads a file of a share from its start and hands each piece to sink in order. False when
    // the file could not be opened or read to its end, when sink answered false or when
    // cancelled answered true; GetLastError then tells why (an errno value).
    virtual bool ReadFile(const std::string& url, const std::function<bool(const void* data, std::size_t size)>& sink,
                          const std::function<bool()>& cancelled = {});
    int GetLastError() const { return m_lastError; }

    // The folder where a desktop session mounted this share (gvfs), or empty when it is not
    // mounted there.
    static std::string FindMountedShare(const std::string& server, const std::string& share);

protected:
    int m_lastError = 0;

private:
    bool EnsureContext();

    struct _SMBCCTX* m_context = nullptr;
    int m_timeoutMs;
};

// True for an address on the network (smb://...), which the file system cannot open.
bool IsNetworkPath(const std::string& path);

// The containing folder of a folder or file inside a share, with a trailing '/'; empty at a
// share itself (a server is not a folder) and for addresses above it.
std::string NetworkParentFolder(const std::string& url);

// A new browser of the kind the program uses: the libsmbclient one, or what tests put in its place.
std::unique_ptr<CNetworkBrowser> MakeNetworkBrowser();
// Replaces the kind MakeNetworkBrowser makes; an empty factory restores the libsmbclient one.
void SetNetworkBrowserFactory(std::function<std::unique_ptr<CNetworkBrowser>()> factory);
