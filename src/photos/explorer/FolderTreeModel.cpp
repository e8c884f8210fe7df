/*
 * Reads folders and drives straight from the file system and the kernel, with no state kept
 * between calls. ListDrives feeds the text of /proc/self/mountinfo through ParseDrives, which
 * filters, classifies and sorts the mounts, then drops the types the caller hides. ListSubfolders
 * and HasSubEntries share one directory walk, so both follow the same rule for what is shown.
 * Failures give empty, false or fallback answers, so a caller cannot tell an unreadable folder
 * from an empty one.
 */
#include "photos/explorer/FolderTreeModel.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <sstream>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mountinfo escapes blanks and backslashes in paths as \ooo.
std::string Unescape(const std::string& text)
{
    // Octal 040 is 32, a blank, so "/media/My\040Disk" becomes "/media/My Disk". A backslash
    // without three octal digits after it is copied as it stands.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const std::string digits = text.substr(i + 1, 3);
            if (digits.size() == 3 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Strictly below: neither /media itself nor /mediaX/a is under /media. The test for '/' right
// after the prefix rules out the second one.
bool IsUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool SysRemovable(unsigned major, unsigned minor)
{
    // A partition's device folder sits inside its disk's; the disk holds the flag.
    char link[64];
    std::snprintf(link, sizeof link, "/sys/dev/block/%u:%u", major, minor);
    char resolved[4096];
    if (!realpath(link, resolved))
        return false;
    std::string device = resolved;
    // Two tries: 8:1 may resolve to a folder ending in block/sda/sda1, which has no removable
    // file; with the last part cut off, block/sda has it. When no flag can be read, the device
    // counts as not removable.
    for (int level = 0; level < 2; ++level) {
        std::ifstream flag(device + "/removable");
        int value = 0;
        if (flag >> value)
            return value != 0;
        const auto slash = device.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            break;
        device.erase(slash);
    }
    return false;
}

unsigned GetInodeFlags(const std::string& path)
{
    // O_DIRECTORY makes open fail for anything but a folder. A failed open or a file system
    // without these flags yields 0, which the callers read as "flag not set".
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned flags = 0;
    int value = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &value) == 0)
        flags = static_cast<unsigned>(value);
    close(fd);
    return flags;
}

} // namespace

// The file system type is matched exactly and wins over the device: iso9660 on a removable device
// is a CD-ROM. Only types outside the three tables reach the removable test.
FolderTreeDriveType ClassifyDrive(const std::string& fsType, bool removableDevice)
{
    static const char* const remote[] = {"nfs",   "nfs4", "cifs", "smb3", "smbfs",       "fuse.sshfs",
                                         "sshfs", "9p",   "afs",  "ceph", "fuse.rclone", "davfs"};
    static const char* const optical[] = {"iso9660", "udf"};
    static const char* const memory[] = {"tmpfs", "ramfs"};
    for (const char* name : remote)
        if (fsType == name)
            return DRIVE_TYPE_REMOTE;
    for (const char* name : optical)
        if (fsType == name)
            return DRIVE_TYPE_CDROM;
    for (const char* name : memory)
        if (fsType == name)
            return DRIVE_TYPE_RAMDISK;
    if (removableDevice)
        return DRIVE_TYPE_REMOVABLE;
    // Comes after the removable test, so a removable device with no type given still counts as
    // removable.
    if (fsType.empty())
        return DRIVE_TYPE_UNKNOWN;
    return DRIVE_TYPE_FIXED;
}

std::vector<FolderTreeDrive> ParseDrives(const std::string& mountInfo,
                                         bool (*removable)(unsigned major, unsigned minor))
{
    std::vector<FolderTreeDrive> drives;
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mountpoint options [optional...] - fstype source super
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        std::string field;
        std::string fsType;
        // The mount options and a varying number of optional fields stand before the lone "-", so
        // the type cannot be found by counting fields. A line without "-" leaves fsType empty.
        while (fields >> field)
            if (field == "-") {
                fields >> fsType;
                break;
            }
        // Decoded before the filter and the label use it, so both work on the real path.
        mountPoint = Unescape(mountPoint);
        if (mountPoint != "/" && !IsUnder(mountPoint, "/media") && !IsUnder(mountPoint, "/mnt") &&
            !IsUnder(mountPoint, "/run/media"))
            continue;
        unsigned major = 0;
        unsigned minor = 0;
        const bool hasDevice = std::sscanf(device.c_str(), "%u:%u", &major, &minor) == 2;
        // Major 0 marks file systems without a block device, such as tmpfs or nfs, so there is no
        // flag to look up. With a null callback no device counts as removable.
        const bool isRemovable = hasDevice && major != 0 && removable && removable(major, minor);
        FolderTreeDrive drive;
        drive.path = mountPoint;
        drive.type = ClassifyDrive(fsType, isRemovable);
        const auto slash = mountPoint.find_last_of('/');
        drive.label = mountPoint == "/" ? "/" : mountPoint.substr(slash + 1);
        // A later mount on the same point hides the earlier one.
        const auto same =
            std::find_if(drives.begin(), drives.end(), [&](const FolderTreeDrive& d) { return d.path == drive.path; });
        if (same != drives.end())
            *same = drive;
        else
            drives.push_back(std::move(drive));
    }
    // Plain byte order, so case counts: /media/B comes before /media/a. ListDrives relies on "/"
    // standing in front.
    std::stable_sort(drives.begin(), drives.end(), [](const FolderTreeDrive& a, const FolderTreeDrive& b) {
        if ((a.path == "/") != (b.path == "/"))
            return a.path == "/";
        return a.path < b.path;
    });
    return drives;
}

std::vector<FolderTreeDrive> ListDrives(unsigned hideFlags)
{
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<FolderTreeDrive> drives = ParseDrives(text.str(), SysRemovable);
    // If mountinfo cannot be read the text is empty and no drives come back; the root is then put
    // in as a fixed drive before the filter runs.
    if (drives.empty() || drives.front().path != "/")
        drives.insert(drives.begin(), FolderTreeDrive{"/", "/", DRIVE_TYPE_FIXED});
    std::vector<FolderTreeDrive> shown;
    // The type is itself the filter bit: hideFlags 20 is 16 + 4 and hides CD-ROM and remote
    // drives. DRIVE_TYPE_UNKNOWN is 0, has no bit and so is never hidden. The root gets no
    // exemption.
    for (FolderTreeDrive& drive : drives)
        if ((hideFlags & static_cast<unsigned>(drive.type)) == 0 || drive.type == DRIVE_TYPE_UNKNOWN)
            shown.push_back(std::move(drive));
    return shown;
}

std::string JoinFolderPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts and a dangling link does not.
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanDisplayFolder(const std::string& folder, const std::string& name)
{
    // The dot test also covers "." and "..", and it spares the stat call for hidden names.
    if (name.empty() || name.front() == '.')
        return false;
    return IsFolder(JoinFolderPath(folder, name));
}

namespace {

// Calls visit with the name of each displayable subfolder, in the unsorted order readdir gives,
// until visit returns false. A folder that cannot be opened gives no calls.
template <class Visit>
void ForEachSubfolder(const std::string& folder, Visit visit)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        bool folderEntry = false;
        // DT_DIR settles the matter without a stat call. A link has to be followed to learn what
        // it points to, and some file systems report DT_UNKNOWN, so those two go through
        // CanDisplayFolder.
        if (entry->d_type == DT_DIR)
            folderEntry = !name.empty() && name.front() != '.';
        else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            folderEntry = CanDisplayFolder(folder, name);
        if (folderEntry && !visit(name))
            break;
    }
    closedir(dir);
}

} // namespace

std::vector<std::string> ListSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    ForEachSubfolder(folder, [&](const std::string& name) {
        names.push_back(name);
        return true;
    });
    // The byte comparison breaks ties: "Foto" and "foto" can both exist and are equal without
    // case, so their order would otherwise not be fixed. 'F' is below 'f', so "Foto" comes first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = strcasecmp(a.c_str(), b.c_str());
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool HasSubEntries(const std::string& folder)
{
    bool found = false;
    ForEachSubfolder(folder, [&](const std::string&) {
        found = true;
        return false;
    });
    return found;
}

bool IsCompressedFolder(const std::string& path)
{
    return (GetInodeFlags(path) & FS_COMPR_FL) != 0;
}

bool IsEncryptedFolder(const std::string& path)
{
    return (GetInodeFlags(path) & FS_ENCRYPT_FL) != 0;
}
