/*
 * Checks the model behind the folder tree: which subfolders are shown, when a folder can be
 * expanded, and which mounted file systems appear as drives of which type. Folder tests use a
 * scratch folder on disk. Drive parsing gets a fixed mount text and its own removable check, so it
 * does not depend on the machine; only the final ListDrives call does.
 */
#include "photos/explorer/FolderTreeModel.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

TEST(FolderTreeModel, ListsVisibleSubfoldersSortedWithoutCase)
{
    const std::string folder = MakeScratchFolder("tree");
    // mkdir makes one level at a time, so each parent stands before its child in this list.
    for (const char* name : {"b", "A", "c", ".hidden", "only-hidden", "only-hidden/.git", "with-sub", "with-sub/inner"})
        mkdir((folder + name).c_str(), 0755);
    std::ofstream(folder + "file.jpg") << "x";
    // Links are judged by their target: the one to a folder is listed, the one to a file is not.
    symlink((folder + "b").c_str(), (folder + "linked").c_str());
    symlink((folder + "file.jpg").c_str(), (folder + "to-file").c_str());

    EXPECT_EQ(ListSubfolders(folder), (std::vector<std::string>{"A", "b", "c", "linked", "only-hidden", "with-sub"}));
    EXPECT_TRUE(HasSubEntries(folder));
    EXPECT_TRUE(HasSubEntries(folder + "with-sub"));
    // A folder whose only subfolders are hidden shows no expand button.
    EXPECT_FALSE(HasSubEntries(folder + "only-hidden"));
    EXPECT_FALSE(HasSubEntries(folder + "missing"));
    EXPECT_TRUE(ListSubfolders(folder + "missing").empty());
    EXPECT_TRUE(CanDisplayFolder(folder, "A"));
    EXPECT_FALSE(CanDisplayFolder(folder, ".hidden"));
    EXPECT_FALSE(CanDisplayFolder(folder, "file.jpg"));
    EXPECT_TRUE(IsFolder(folder));
    EXPECT_FALSE(IsFolder(folder + "file.jpg"));
    EXPECT_EQ(JoinFolderPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinFolderPath("/a", "b"), "/a/b");
    EXPECT_FALSE(IsCompressedFolder(folder + "missing"));
    EXPECT_FALSE(IsEncryptedFolder(folder + "missing"));
}

TEST(FolderTreeModel, ClassifiesDrives)
{
    struct Case {
        const char* fs;
        bool removable;
        FolderTreeDriveType type;
    };
    // The file system outranks the removable flag for discs: iso9660 is a CD-ROM although it is
    // removable, and udf is one although it is not.
    const Case cases[] = {
        {"ext4", false, DRIVE_TYPE_FIXED},        {"vfat", true, DRIVE_TYPE_REMOVABLE},
        {"iso9660", true, DRIVE_TYPE_CDROM},      {"udf", false, DRIVE_TYPE_CDROM},
        {"nfs4", false, DRIVE_TYPE_REMOTE},       {"cifs", false, DRIVE_TYPE_REMOTE},
        {"fuse.sshfs", false, DRIVE_TYPE_REMOTE}, {"tmpfs", false, DRIVE_TYPE_RAMDISK},
        {"", false, DRIVE_TYPE_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDrive(c.fs, c.removable), c.type) << c.fs;
}

namespace {
// Answers for the device numbers of the USB stick below, 8:17, and for no other, so only that
// drive is marked removable.
bool RemovableEight(unsigned major, unsigned minor)
{
    return major == 8 && minor == 17;
}
} // namespace

TEST(FolderTreeModel, ParsesMountPoints)
{
    // The file system type follows the lone "-", because the number of fields before it varies:
    // some lines have "shared:1" there, others nothing.
    const std::string info = "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                             "23 22 0:5 / /proc rw - proc proc rw\n"
                             "30 22 8:17 / /media/user/USB\\040STICK rw shared:5 - vfat /dev/sdb1 rw\n"
                             "31 22 11:0 / /run/media/user/CD rw - iso9660 /dev/sr0 ro\n"
                             "32 22 8:3 / /mnt/data rw - ext4 /dev/sda3 rw\n"
                             "33 22 0:40 / /mnt/share rw - cifs //server/share rw\n"
                             "34 22 0:41 / /media rw - tmpfs tmpfs rw\n"
                             "35 22 8:3 / /mnt/data rw - xfs /dev/sda3 rw\n"
                             "garbage line\n";
    const auto drives = ParseDrives(info, RemovableEight);
    // Five of the nine lines remain. The proc and tmpfs mounts, the second mount on /mnt/data and
    // the unreadable line are dropped. The result is ordered by path, so the CD moves behind the
    // share although its line comes earlier.
    ASSERT_EQ(drives.size(), 5u);
    EXPECT_EQ(drives[0].path, "/");
    EXPECT_EQ(drives[0].type, DRIVE_TYPE_FIXED);
    // The mount text writes a space as the octal escape \040, which has to be decoded. The label
    // is the last part of the path.
    EXPECT_EQ(drives[1].path, "/media/user/USB STICK");
    EXPECT_EQ(drives[1].label, "USB STICK");
    EXPECT_EQ(drives[1].type, DRIVE_TYPE_REMOVABLE);
    EXPECT_EQ(drives[2].path, "/mnt/data");
    EXPECT_EQ(drives[2].type, DRIVE_TYPE_FIXED);
    EXPECT_EQ(drives[3].type, DRIVE_TYPE_REMOTE);
    EXPECT_EQ(drives[4].path, "/run/media/user/CD");
    EXPECT_EQ(drives[4].type, DRIVE_TYPE_CDROM);

    // The program's filter (53) keeps fixed drives only; the root is always there.
    const auto shown = ListDrives(53);
    // No mount text is passed in, so the drives depend on the machine. Only the root in first
    // place and the permitted types can be checked.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().path, "/");
    for (const auto& drive : shown)
        EXPECT_TRUE(drive.type == DRIVE_TYPE_FIXED || drive.type == DRIVE_TYPE_UNKNOWN) << drive.path;
}
