#pragma once
#include "photos/explorer/ExplorerItemData.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class CNetworkBrowser;

// One row of the explorer file list.
struct ExplorerEntry {
    ExplorerItemData item;
    std::string name; // ".." for the parent entry
    bool isParent = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;
};

// True for the photo formats the program reads: .jpg .jpeg .bmp .pcx .tif .tiff .png, in any
// letter case.
bool IsExplorerImageFile(std::string_view name);

// The subfolders and image files of a folder: the parent entry first (none at "/" or at a
// share itself), then the folders, then the files, each by name without regard to case. Hidden
// (dot) entries are left out. A folder on the network (smb://) is read through network, or
// through a browser of its own when that is null. A folder that cannot be read gives an empty
// list.
std::vector<ExplorerEntry> ListExplorerFolder(const std::string& folder, CNetworkBrowser* network = nullptr);

// The containing folder of a folder, with a trailing '/'; "/" for "/" itself.
std::string ExplorerParentFolder(const std::string& folder);

// "year-mm-dd hh:mm" in local time.
std::string FormatExplorerModified(std::time_t when);

// Compares two paths as the same folder: a trailing '/' does not count.
bool IsSameExplorerFolder(const std::string& a, const std::string& b);
