#include "photos/explorer/NetworkBrowser.h"

#include "photos/explorer/SmbClientLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No stored or typed credentials: browsing is anonymous, as a guest would see it.
void AnonymousAuth(SMBCCTX*, const char*, const char*, char* workgroup, int workgroupLength, char* user, int userLength,
                   char* password, int passwordLength)
{
    (void)workgroup;
    (void)workgroupLength;
    if (userLength > 0)
        user[0] = '\0';
    if (passwordLength > 0)
        password[0] = '\0';
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

CNetworkBrowser::CNetworkBrowser(int timeoutMs) : m_timeoutMs(timeoutMs) {}

CNetworkBrowser::~CNetworkBrowser()
{
    if (m_context)
        SmbClientLibrary::Get()->freeContext(m_context, 1);
}

bool CNetworkBrowser::Enumerate(const std::string& url, std::vector<NetworkResource>& entries)
{
    entries.clear();
    if (url.rfind("smb://", 0) != 0 || url.find('\0') != std::string::npos)
        return false;
    const SmbClientLibrary* smb = SmbClientLibrary::Get();
    if (!smb)
        return false;
    if (!m_context) {
        SMBCCTX* context = smb->newContext();
        if (!context)
            return false;
        smb->setAuthFunction(context, AnonymousAuth);
        smb->setTimeout(context, m_timeoutMs);
        smb->setNoAutoAnonymousLogin(context, 0);
        if (!smb->initContext(context)) {
            smb->freeContext(context, 0);
            return false;
        }
        m_context = context;
    }
    SMBCFILE* dir = smb->getOpendir(m_context)(m_context, url.c_str());
    if (!dir)
        return false;
    const std::string base = url.back() == '/' ? url : url + "/";
    while (smbc_dirent* entry = smb->getReaddir(m_context)(m_context, dir)) {
        NetworkResource resource;
        switch (entry->smbc_type) {
        case SMBC_WORKGROUP: resource.displayType = NetworkResource::Domain; break;
        case SMBC_SERVER: resource.displayType = NetworkResource::Server; break;
        case SMBC_FILE_SHARE: resource.displayType = NetworkResource::Share; break;
        case SMBC_DIR: resource.displayType = NetworkResource::Folder; break;
        default: continue; // printers, IPC and files are nothing to browse folders with
        }
        resource.name = entry->name;
        if (resource.name.empty() || resource.name == "." || resource.name == ".." ||
            resource.name.find('/') != std::string::npos)
            continue;
        resource.comment = entry->comment ? entry->comment : "";
        const bool below =
            resource.displayType == NetworkResource::Share || resource.displayType == NetworkResource::Folder;
        resource.url = below ? base + resource.name : "smb://" + resource.name;
        entries.push_back(std::move(resource));
    }
    smb->getClosedir(m_context)(m_context, dir);
    return !entries.empty();
}

std::string CNetworkBrowser::FindMountedShare(const std::string& server, const std::string& share)
{
    if (server.empty() || share.empty() || server.find_first_of("/,") != std::string::npos ||
        share.find_first_of("/,") != std::string::npos)
        return {};
    const std::string folder =
        "/run/user/" + std::to_string(getuid()) + "/gvfs/smb-share:server=" + Lower(server) + ",share=" + Lower(share);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return folder;
    return {};
}
