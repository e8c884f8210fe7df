/*
 * Lists and reads SMB shares through the functions that SmbClientLibrary provides. Enumerate,
 * ListFolder and ReadFile check the address, take the process-wide LibraryLock and make the
 * context on first use; the library gets the encoded address, while results carry the plain one.
 * Enumerate handles the levels above a share itself and passes addresses inside a share to
 * ListFolder. ReadFile gives up the lock while its sink runs. The free functions at the end take
 * addresses apart and decide which browser gets made.
 */
#include "photos/explorer/NetworkBrowser.h"

#include "photos/explorer/SmbClientLibrary.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libsmbclient keeps state shared by all its contexts, so calls from the tree, the file list
// and the thumbnail thread take turns.
std::mutex& LibraryLock()
{
    // One lock for the whole process, made on first use. It is not recursive, so a method holding
    // it must not call another that takes it.
    static std::mutex lock;
    return lock;
}

// Guards g_factory, since browsers may be made on one thread while the factory is set on another.
std::mutex g_factoryLock;
std::function<std::unique_ptr<CNetworkBrowser>()> g_factory;

constexpr std::uint16_t kHiddenAttribute = 0x2;
constexpr std::uint16_t kSystemAttribute = 0x4;

// The library decodes %XX in the share and path of an address; their names go in encoded so
// they reach the server as they are. The server part ("host" or "host:port") stays as given.
std::string LibraryUrl(const std::string& url)
{
    const std::size_t path = url.find('/', 6);
    if (path == std::string::npos)
        return url;
    std::string result = url.substr(0, path);
    // unsigned char matters twice: isalnum is undefined for most negative values, and %02X of a
    // negative char would print more than the two digits hex has room for.
    for (const unsigned char c : url.substr(path)) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            result += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            result += hex;
        }
    }
    return result;
}

bool IsUsableUrl(const std::string& url)
{
    // A NUL byte in the server part would end the C string given to the library too early, so such
    // an address is refused.
    return IsNetworkPath(url) && url.find('\0') == std::string::npos;
}

// smb://server/share/...: below a server, where folders and files are.
bool IsInsideShare(const std::string& url)
{
    const std::size_t server = url.find('/', 6);
    return server != std::string::npos && server + 1 < url.size() && url[server + 1] != '/';
}

// Names are appended to an address as they are. "..", or a name with a '/', would make the result
// point somewhere other than directly below the listed folder.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// No stored or typed credentials: browsing is anonymous, as a guest would see it.
void AnonymousAuth(SMBCCTX*, const char*, const char*, char* workgroup, int workgroupLength, char* user, int userLength,
                   char* password, int passwordLength)
{
    (void)workgroup;
    (void)workgroupLength;
    // A buffer is written only when it has room for the terminator. The workgroup stays as the
    // library passed it.
    if (userLength > 0)
        user[0] = '\0';
    if (passwordLength > 0)
        password[0] = '\0';
}

} // namespace

CNetworkBrowser::CNetworkBrowser(int timeoutMs) : m_timeoutMs(timeoutMs) {}

CNetworkBrowser::~CNetworkBrowser()
{
    // A context exists only if EnsureContext got hold of the library, so Get() is used here
    // without a null test. The 1 shuts connections down even if they are busy.
    if (m_context) {
        std::lock_guard lock(LibraryLock());
        SmbClientLibrary::Get()->freeContext(m_context, 1);
    }
}

// Call with LibraryLock held. After a failure m_context stays null, so the next call tries again.
bool CNetworkBrowser::EnsureContext()
{
    const SmbClientLibrary* smb = SmbClientLibrary::Get();
    if (!smb)
        return false;
    if (m_context)
        return true;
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
    // Stored only once initContext has succeeded, so a non-null m_context is always ready for use.
    m_context = context;
    return true;
}

bool CNetworkBrowser::Enumerate(const std::string& url, std::vector<NetworkResource>& entries)
{
    entries.clear();
    if (!IsUsableUrl(url))
        return false;
    // This branch must come before the lock is taken: ListFolder takes the same lock itself and
    // would wait forever.
    if (IsInsideShare(url)) {
        // Read with their attributes, so hidden folders stay out of the tree as local ones do.
        std::vector<NetworkResource> all;
        if (!ListFolder(url, all))
            return false;
        for (NetworkResource& entry : all)
            if (entry.displayType == NetworkResource::Folder)
                entries.push_back(std::move(entry));
        // An empty result counts as failure here: a share without visible subfolders gives false,
        // while ListFolder gives true for it.
        return !entries.empty();
    }
    std::lock_guard lock(LibraryLock());
    if (!EnsureContext())
        return false;
    const SmbClientLibrary* smb = SmbClientLibrary::Get();
    SMBCFILE* dir = smb->getOpendir(m_context)(m_context, LibraryUrl(url).c_str());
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
        if (!IsPlainName(resource.name))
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

bool CNetworkBrowser::ListFolder(const std::string& url, std::vector<NetworkResource>& entries)
{
    entries.clear();
    // Stands as the reason for the early returns below; later steps overwrite it.
    m_lastError = EINVAL;
    if (!IsUsableUrl(url))
        return false;
    std::lock_guard lock(LibraryLock());
    if (!EnsureContext())
        return false;
    const SmbClientLibrary* smb = SmbClientLibrary::Get();
    SMBCFILE* dir = smb->getOpendir(m_context)(m_context, LibraryUrl(url).c_str());
    if (!dir) {
        m_lastError = errno;
        return false;
    }
    const std::string base = url.back() == '/' ? url : url + "/";
    struct stat info {};
    while (const libsmb_file_info* entry = smb->getReaddirPlus2(m_context)(m_context, dir, &info)) {
        NetworkResource resource;
        resource.name = entry->name ? entry->name : "";
        // IsPlainName must come first, because front() needs a name that is not empty. The two
        // attribute bits make the mask 0x6: 0x12 & 0x6 is 0x2, so that entry is left out, while
        // 0x10 & 0x6 is 0.
        if (!IsPlainName(resource.name) || resource.name.front() == '.' ||
            (entry->attrs & (kHiddenAttribute | kSystemAttribute)) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            resource.displayType = NetworkResource::Folder;
        else if (S_ISREG(info.st_mode))
            resource.displayType = NetworkResource::File;
        else
            continue;
        resource.url = base + resource.name;
        resource.size = entry->size;
        resource.modified = entry->mtime_ts.tv_sec;
        entries.push_back(std::move(resource));
    }
    smb->getClosedir(m_context)(m_context, dir);
    m_lastError = 0;
    return true;
}

// Reads and delivers one piece at a time, so the file is never held whole here. After a false
// return the sink may already have received pieces, and the caller has to throw them away.
// cancelled runs with LibraryLock held and must not use a browser.
bool CNetworkBrowser::ReadFile(const std::string& url, const std::function<bool(const void*, std::size_t)>& sink,
                               const std::function<bool()>& cancelled)
{
    m_lastError = EINVAL;
    if (!IsUsableUrl(url) || !sink)
        return false;
    std::unique_lock lock(LibraryLock());
    if (!EnsureContext()) {
        m_lastError = ENOSYS;
        return false;
    }
    const SmbClientLibrary* smb = SmbClientLibrary::Get();
    SMBCFILE* file = smb->getOpen(m_context)(m_context, LibraryUrl(url).c_str(), O_RDONLY, 0);
    if (!file) {
        m_lastError = errno ? errno : EIO;
        return false;
    }
    std::vector<char> buffer(256 * 1024);
    bool ok = true;
    m_lastError = 0;
    for (;;) {
        if (cancelled && cancelled()) {
            m_lastError = ECANCELED;
            ok = false;
            break;
        }
        // Cleared so that an old value is not reported as the reason if the read fails without
        // setting errno; EIO then stands in.
        errno = 0;
        const ssize_t got = smb->getRead(m_context)(m_context, file, buffer.data(), buffer.size());
        if (got < 0) {
            m_lastError = errno ? errno : EIO;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // Other browsers may use the library while this piece is stored.
        lock.unlock();
        const bool more = sink(buffer.data(), static_cast<std::size_t>(got));
        // Saved before the lock is taken again, since that may change errno. A sink that stops
        // with errno at 0 is reported as ECANCELED.
        const int sinkError = errno;
        lock.lock();
        if (!more) {
            m_lastError = sinkError ? sinkError : ECANCELED;
            ok = false;
            break;
        }
    }
    // Every way out of the loop arrives here with the lock held, which closing the file needs.
    smb->getClose(m_context)(m_context, file);
    return ok;
}

std::string CNetworkBrowser::FindMountedShare(const std::string& server, const std::string& share)
{
    // '/' would change the folder looked up and ',' separates the fields of the gvfs name, so
    // neither may occur in the names.
    if (server.empty() || share.empty() || server.find_first_of("/,") != std::string::npos ||
        share.find_first_of("/,") != std::string::npos)
        return {};
    // For user id 1000, server NAS and share Photos this is
    // /run/user/1000/gvfs/smb-share:server=nas,share=photos.
    const std::string folder = "/run/user/" + std::to_string(getuid()) +
                               "/gvfs/smb-share:server=" + ToLowerAscii(server) + ",share=" + ToLowerAscii(share);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return folder;
    return {};
}

bool IsNetworkPath(const std::string& path)
{
    return path.rfind("smb://", 0) == 0;
}

std::string NetworkParentFolder(const std::string& url)
{
    if (!IsNetworkPath(url))
        return {};
    std::string path = url;
    while (path.size() > 6 && path.back() == '/')
        path.pop_back();
    // smb://server/share/name: the parent exists from the third part on.
    std::size_t parts = 0;
    for (std::size_t i = 6; i < path.size(); ++i)
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] != '/')
            ++parts;
    if (parts < 2)
        return {};
    return path.substr(0, path.find_last_of('/') + 1);
}

std::unique_ptr<CNetworkBrowser> MakeNetworkBrowser()
{
    // The lock stays held while the factory runs, so a factory must not call MakeNetworkBrowser or
    // SetNetworkBrowserFactory.
    std::lock_guard lock(g_factoryLock);
    return g_factory ? g_factory() : std::make_unique<CNetworkBrowser>();
}

// Affects only browsers made afterwards; existing ones stay as they are.
void SetNetworkBrowserFactory(std::function<std::unique_ptr<CNetworkBrowser>()> factory)
{
    std::lock_guard lock(g_factoryLock);
    g_factory = std::move(factory);
}
