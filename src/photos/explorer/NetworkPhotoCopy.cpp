/*
 * Copies photos from SMB shares into a local folder, so that the rest of the program can work with
 * ordinary paths. Import maps the address to a local path with NetworkPhotoCopyPath, fetches the
 * file with CopyNetworkPhoto and returns that path, or records a failure. One browser, made on
 * first need, serves the importer's copies and listings.
 */
#include "photos/explorer/NetworkPhotoCopy.h"

#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/NetworkBrowser.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

// "shares/" is appended without a separator, so the data folder's path has to end in '/'.
std::string GetNetworkPhotoFolder()
{
    const std::string data = GetAppDataHomeFolder();
    if (data.empty())
        return {};
    const std::string folder = data + "shares/";
    return CreateFolders(folder) ? folder : std::string();
}

std::string NetworkPhotoCopyPath(const std::string& url, const std::string& folder)
{
    if (!IsNetworkPath(url) || folder.empty() || url.find('\0') != std::string::npos)
        return {};
    std::vector<std::string> parts;
    std::size_t start = 6;
    for (;;) {
        const std::size_t slash = url.find('/', start);
        parts.push_back(url.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // Server, share and the file at least.
    if (parts.size() < 3)
        return {};
    // An empty part comes from a doubled or trailing slash; ".." would lead out of the target
    // folder.
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == "..")
            return {};
    // SMB ignores case in server and share names, so differing spellings share one copy. The
    // remaining parts keep their case.
    parts[0] = ToLowerAscii(parts[0]);
    parts[1] = ToLowerAscii(parts[1]);
    std::string path = folder.back() == '/' ? folder : folder + "/";
    for (std::size_t i = 0; i < parts.size(); ++i)
        path += (i ? "/" : "") + parts[i];
    return path;
}

bool CopyNetworkPhoto(CNetworkBrowser& network, const std::string& url, const std::string& target, std::string& error)
{
    error.clear();
    const std::size_t slash = target.find_last_of('/');
    if (slash == std::string::npos || slash == 0 || !CreateFolders(target.substr(0, slash))) {
        error = std::strerror(errno ? errno : EINVAL);
        return false;
    }
    AtomicFileWriter writer(target, 0644);
    if (!writer.IsOpen()) {
        error = std::strerror(errno);
        return false;
    }
    // Keeps the errno of a failed write, because ReadFile still takes its lock and closes the file
    // before it returns. It takes precedence over the browser's own error.
    int writeError = 0;
    const bool read = network.ReadFile(url, [&writer, &writeError](const void* data, std::size_t size) {
        if (writer.Write(data, size))
            return true;
        writeError = errno;
        return false;
    });
    if (!read) {
        writer.Discard();
        const int cause = writeError ? writeError : network.GetLastError();
        error = std::strerror(cause ? cause : EIO);
        return false;
    }
    // Reached only when the file was read to its end, so a partial copy is never committed.
    if (!writer.Commit()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

CNetworkPhotoImporter::CNetworkPhotoImporter(std::string folder) : m_folder(std::move(folder)) {}

CNetworkPhotoImporter::~CNetworkPhotoImporter() = default;

CNetworkBrowser& CNetworkPhotoImporter::Network()
{
    if (!m_network)
        m_network = MakeNetworkBrowser();
    return *m_network;
}

std::string CNetworkPhotoImporter::Import(const std::string& path)
{
    if (!IsNetworkPath(path))
        return path;
    if (m_folder.empty())
        m_folder = GetNetworkPhotoFolder();
    // An empty m_folder makes target empty too, so m_folder is tested first below to give the
    // right message. Since it stays empty, the next Import tries to make the folder again.
    const std::string target = NetworkPhotoCopyPath(path, m_folder);
    std::string error;
    if (m_folder.empty())
        error = "the program's data folder cannot be made";
    else if (target.empty())
        error = std::strerror(EINVAL);
    else if (CopyNetworkPhoto(Network(), path, target, error))
        return target;
    m_failures.push_back(path + ": " + error);
    return {};
}

// A listing that fails adds nothing to m_failures here.
std::vector<std::string> CNetworkPhotoImporter::ListFolderPhotos(const std::string& url)
{
    std::vector<std::string> photos;
    if (!IsNetworkPath(url))
        return photos;
    for (const ExplorerEntry& entry : ListExplorerFolder(url, &Network()))
        if (entry.item.kind == ExplorerItemData::kImageFile)
            photos.push_back(entry.item.path);
    return photos;
}

std::vector<std::string> CNetworkPhotoImporter::TakeFailures()
{
    std::vector<std::string> failures;
    // The swap empties the member, so each failure is handed out once.
    failures.swap(m_failures);
    return failures;
}
