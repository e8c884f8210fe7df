/*
 * Builds the rows of the explorer file list for a local or a network folder. ListExplorerFolder
 * sends network paths to ListNetworkFolder and reads others with opendir and stat. Both ways
 * gather folders and image files in separate lists, make a ".." row where there is a parent, and
 * let WithParentFirst sort and join them. The path helpers take folders with or without a trailing
 * '/'.
 */
#include "photos/explorer/ExplorerFolderListing.h"

#include "photos/explorer/NetworkBrowser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

// The name must be longer than the suffix, so a file called just ".jpg" does not match.
bool EndsWithNoCase(std::string_view name, std::string_view suffix)
{
    return name.size() > suffix.size() &&
           strncasecmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Stops at one character, so "/" and "//" both end as "/" and not as an empty path.
std::string WithoutSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Names that differ in case alone, such as "A.jpg" and "a.jpg", are ordered by their bytes, so
// their order does not depend on how the folder was read.
bool LessNoCase(const ExplorerEntry& a, const ExplorerEntry& b)
{
    const int order = strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
}

// Sorts the folders and files separately and joins them behind the parent row. A null parent means
// no such row; otherwise the caller's entry is moved from and must not be used afterwards.
std::vector<ExplorerEntry> WithParentFirst(std::vector<ExplorerEntry> folders, std::vector<ExplorerEntry> files,
                                           ExplorerEntry* parent)
{
    std::sort(folders.begin(), folders.end(), LessNoCase);
    std::sort(files.begin(), files.end(), LessNoCase);
    std::vector<ExplorerEntry> rows;
    rows.reserve(folders.size() + files.size() + 1);
    if (parent)
        rows.push_back(std::move(*parent));
    for (auto* list : {&folders, &files})
        for (auto& row : *list)
            rows.push_back(std::move(row));
    return rows;
}

// Turns the browser's resources into rows. When the listing fails the result has no rows at all,
// not even "..", whereas an empty folder that has a parent still shows that row.
std::vector<ExplorerEntry> ListNetworkFolder(const std::string& folder, CNetworkBrowser& network)
{
    std::vector<NetworkResource> entries;
    if (!network.ListFolder(folder, entries))
        return {};
    std::vector<ExplorerEntry> folders;
    std::vector<ExplorerEntry> files;
    for (NetworkResource& entry : entries) {
        if (entry.name.front() == '.')
            continue;
        ExplorerEntry row;
        row.name = entry.name;
        row.modified = entry.modified;
        // The row keeps the full URL as its path, so opening a folder row leads back to the
        // network branch.
        row.item.path = entry.url;
        // Resources that are neither folders nor image files get no row.
        if (entry.displayType == NetworkResource::Folder) {
            row.item.kind = ExplorerItemData::kFolder;
            folders.push_back(std::move(row));
        } else if (entry.displayType == NetworkResource::File && IsExplorerImageFile(entry.name)) {
            row.item.kind = ExplorerItemData::kImageFile;
            row.size = entry.size;
            files.push_back(std::move(row));
        }
    }
    ExplorerEntry parent;
    parent.name = "..";
    parent.isParent = true;
    parent.item.kind = ExplorerItemData::kFolder;
    parent.item.path = NetworkParentFolder(folder);
    // An empty parent path means there is nowhere further up, so the ".." row is left out.
    return WithParentFirst(std::move(folders), std::move(files), parent.item.path.empty() ? nullptr : &parent);
}

} // namespace

bool IsExplorerImageFile(std::string_view name)
{
    for (std::string_view suffix : {".jpg", ".bmp", ".pcx", ".tif", ".png", ".jpeg", ".tiff"})
        if (EndsWithNoCase(name, suffix))
            return true;
    return false;
}

std::string ExplorerParentFolder(const std::string& folder)
{
    // "/a/b/" becomes "/a/b" and then "/a/"; "/a" has its only slash at 0 and gives "/".
    const std::string path = WithoutSlash(folder);
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash + 1);
}

bool IsSameExplorerFolder(const std::string& a, const std::string& b)
{
    return WithoutSlash(a) == WithoutSlash(b);
}

std::string FormatExplorerModified(std::time_t when)
{
    std::tm local{};
    // localtime_r fills the caller's own buffer, unlike localtime, whose shared result another
    // call could overwrite.
    if (!localtime_r(&when, &local))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

std::vector<ExplorerEntry> ListExplorerFolder(const std::string& folder, CNetworkBrowser* network)
{
    std::vector<ExplorerEntry> folders;
    std::vector<ExplorerEntry> files;
    if (folder.empty())
        return {};
    if (IsNetworkPath(folder)) {
        if (network)
            return ListNetworkFolder(folder, *network);
        // The temporary browser lives until the end of this full expression, so it outlasts the
        // listing.
        return ListNetworkFolder(folder, *MakeNetworkBrowser());
    }
    const std::string base = WithSlash(folder);
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return {};
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The dot test also leaves out hidden files and folders; the ".." row is built separately
        // below.
        if (name == "." || name == ".." || name.front() == '.')
            continue;
        const bool wantFile = IsExplorerImageFile(name);
        const std::string path = base + name;
        struct stat info {};
        // Links count as what they point at; a broken link is left out.
        if (stat(path.c_str(), &info) != 0)
            continue;
        ExplorerEntry row;
        row.name = name;
        row.modified = info.st_mtime;
        row.item.path = path;
        // The type on disk decides before the name does, so a folder called "trip.jpg" is listed
        // as a folder.
        if (S_ISDIR(info.st_mode)) {
            row.item.kind = ExplorerItemData::kFolder;
            folders.push_back(std::move(row));
        } else if (wantFile && S_ISREG(info.st_mode)) {
            row.item.kind = ExplorerItemData::kImageFile;
            // Just file rows get a size; folder rows keep 0.
            row.size = static_cast<std::uint64_t>(info.st_size);
            files.push_back(std::move(row));
        }
    }
    closedir(dir);

    // The root has no containing folder, so it gets no ".." row.
    if (WithoutSlash(base) == "/")
        return WithParentFirst(std::move(folders), std::move(files), nullptr);
    ExplorerEntry parent;
    parent.name = "..";
    parent.isParent = true;
    parent.item.kind = ExplorerItemData::kFolder;
    parent.item.path = ExplorerParentFolder(base);
    struct stat info {};
    // If the parent cannot be examined its row still appears, with a modified time of 0.
    if (stat(parent.item.path.c_str(), &info) == 0)
        parent.modified = info.st_mtime;
    return WithParentFirst(std::move(folders), std::move(files), &parent);
}
