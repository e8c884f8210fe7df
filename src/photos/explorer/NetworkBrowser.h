#pragma once
#include <string>
#include <vector>

// One entry of the network neighbourhood.
struct NetworkResource {
    // Folder: a folder inside a share.
    enum DisplayType { Domain = 1, Server = 2, Share = 3, Folder = 4 };
    DisplayType displayType = Domain;
    std::string name; // workgroup, server or share name
    std::string url;  // smb://... address of the entry
    std::string comment;
};

// Browses the SMB network through libsmbclient without credentials: the workgroups of the
// network ("smb://"), the servers of a workgroup, the file shares of a server and the folders of
// a share. Calls block for at most the timeout.
class CNetworkBrowser {
public:
    explicit CNetworkBrowser(int timeoutMs = 5000);
    virtual ~CNetworkBrowser();
    CNetworkBrowser(const CNetworkBrowser&) = delete;
    CNetworkBrowser& operator=(const CNetworkBrowser&) = delete;

    // The entries below url. False, with nothing listed, when the url is not an smb:// address,
    // the library could not start or the enumeration failed.
    virtual bool Enumerate(const std::string& url, std::vector<NetworkResource>& entries);

    // The folder where a desktop session mounted this share (gvfs), or empty when it is not
    // mounted there.
    static std::string FindMountedShare(const std::string& server, const std::string& share);

private:
    struct _SMBCCTX* m_context = nullptr;
    int m_timeoutMs;
};
