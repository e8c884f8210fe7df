#pragma once
#include <string>
#include <vector>

// The file-system side of the folder tree: which folders it lists, the drives (mount points)
// under the computer node and the folder flags it draws.

// Drive types and the bits of the tree's drive filter that hide them.
enum FolderTreeDriveType {
    DRIVE_TYPE_UNKNOWN = 0,
    DRIVE_TYPE_REMOVABLE = 1,
    DRIVE_TYPE_FIXED = 2,
    DRIVE_TYPE_REMOTE = 4,
    DRIVE_TYPE_CDROM = 16,
    DRIVE_TYPE_RAMDISK = 32,
};

struct FolderTreeDrive {
    std::string path;  // the mount point
    std::string label; // shown name: the mount point's own name, "/" for the root
    FolderTreeDriveType type = DRIVE_TYPE_UNKNOWN;
};

// The kind of drive a file system of this type is, on a device that the kernel reports as
// removable or not.
FolderTreeDriveType ClassifyDrive(const std::string& fsType, bool removableDevice);

// The drives of a /proc/self/mountinfo text: "/" first, then every mount under /media, /mnt and
// /run/media in mount-point order, each once. removable answers whether the device
// (major:minor) is a removable one.
std::vector<FolderTreeDrive> ParseDrives(const std::string& mountInfo,
                                         bool (*removable)(unsigned major, unsigned minor) = nullptr);

// The drives of this computer that a filter with these hide bits lets through.
std::vector<FolderTreeDrive> ListDrives(unsigned hideFlags);

// A folder the tree lists: a directory other than "." and "..", not hidden (a name starting with
// a dot).
bool CanDisplayFolder(const std::string& folder, const std::string& name);

// The displayable subfolders of a folder, sorted by name without regard to case.
std::vector<std::string> ListSubfolders(const std::string& folder);

// True when the folder holds at least one displayable subfolder (stops at the first).
bool HasSubEntries(const std::string& folder);

// True when the path is an existing folder.
bool IsFolder(const std::string& path);

// Flags of the folder's file system entry (chattr's c and E); false when not set or unknown.
bool IsCompressedFolder(const std::string& path);
bool IsEncryptedFolder(const std::string& path);

// Joins a folder and a name with exactly one '/'.
std::string JoinFolderPath(const std::string& folder, const std::string& name);
