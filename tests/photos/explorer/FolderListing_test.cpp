/*
 * Checks what the explorer shows of a local folder: the rows and their order, the parts of a
 * single file item, and the rectangle a thumbnail gets. The listing tests build real files,
 * folders and links in a scratch folder and compare the rows with them. Parent folders, folder
 * comparison and thumbnail fitting are worked out from plain values without touching the disk.
 */
#include "photos/explorer/ExplorerFileItem.h"
#include "photos/explorer/ExplorerFolderListing.h"
#include "photos/explorer/ExplorerThumbnailFit.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Touch(const std::string& path, const std::string& content = "x")
{
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before a listing asks for the size.
    std::ofstream(path) << content;
}

std::vector<std::string> Names(const std::vector<ExplorerEntry>& rows)
{
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.name);
    return names;
}

} // namespace

TEST(ExplorerFolderListing, ListsParentFoldersThenImageFilesOnly)
{
    const std::string folder = MakeScratchFolder("listing");
    for (const char* name : {"photo.jpeg", "photo.JPG", "scan.tiff", "anim.gif", "song.mp3", "b.Png", "x.pcx", "y.BMP",
                             "z.tif", "jpg", ".hidden.jpg", "notes.jpg.txt"})
        Touch(folder + name);
    mkdir((folder + "Zeta").c_str(), 0755);
    mkdir((folder + "alpha").c_str(), 0755);
    mkdir((folder + ".cache").c_str(), 0755);
    // A folder with an image extension must be listed among the folders, not the files.
    mkdir((folder + "dir.jpg").c_str(), 0755);
    // The link's target does not exist, so it is left out although its name ends in .jpg.
    symlink("missing.jpg", (folder + "broken.jpg").c_str());
    // A link to a folder is followed and listed as a folder.
    symlink((folder + "alpha").c_str(), (folder + "link").c_str());

    const auto rows = ListExplorerFolder(folder);
    // The parent comes first, then the folders, then the files, each group sorted without regard
    // to case. Plain byte order would put "Zeta" before "alpha" and "photo.JPG" before
    // "photo.jpeg".
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"..", "alpha", "dir.jpg", "link", "Zeta", "b.Png", "photo.jpeg",
                                                     "photo.JPG", "scan.tiff", "x.pcx", "y.BMP", "z.tif"}));
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].isParent);
    EXPECT_EQ(rows[0].item.kind, ExplorerItemData::kFolder);
    EXPECT_EQ(rows[0].item.path, ExplorerParentFolder(folder));
    EXPECT_EQ(rows[1].item.path, folder + "alpha");
    EXPECT_EQ(rows[1].item.kind, ExplorerItemData::kFolder);
    EXPECT_EQ(rows.back().item.kind, ExplorerItemData::kImageFile);
    EXPECT_EQ(rows.back().item.path, folder + "z.tif");
    EXPECT_EQ(rows.back().size, 1u);
    EXPECT_NE(rows.back().modified, 0);

    // The same folder given without its trailing '/' lists the same paths.
    const auto again = ListExplorerFolder(folder.substr(0, folder.size() - 1));
    ASSERT_EQ(again.size(), rows.size());
    EXPECT_EQ(again[1].item.path, rows[1].item.path);
}

TEST(ExplorerFolderListing, RootHasNoParentAndUnreadableFolderIsEmpty)
{
    const auto root = ListExplorerFolder("/");
    ASSERT_FALSE(root.empty());
    for (const auto& row : root)
        EXPECT_FALSE(row.isParent);
    // A folder that cannot be read gives no rows at all, not even the parent entry. The same holds
    // for an empty path and for the path of a file.
    EXPECT_TRUE(ListExplorerFolder("/no/such/folder").empty());
    EXPECT_TRUE(ListExplorerFolder("").empty());
    const std::string folder = MakeScratchFolder("file-not-folder");
    Touch(folder + "a.jpg");
    EXPECT_TRUE(ListExplorerFolder(folder + "a.jpg").empty());
}

TEST(ExplorerFolderListing, ParentsAndFolderComparison)
{
    EXPECT_EQ(ExplorerParentFolder("/home/user/Pictures/"), "/home/user/");
    EXPECT_EQ(ExplorerParentFolder("/home/user/Pictures"), "/home/user/");
    EXPECT_EQ(ExplorerParentFolder("/home"), "/");
    // The root is its own parent, so going up from it ends there.
    EXPECT_EQ(ExplorerParentFolder("/"), "/");
    EXPECT_TRUE(IsSameExplorerFolder("/a/b/", "/a/b"));
    EXPECT_FALSE(IsSameExplorerFolder("/a/B", "/a/b")); // file names are case-sensitive here
    // Only the length of 16 characters is compared, so the test does not depend on the time zone.
    EXPECT_EQ(FormatExplorerModified(0).size(), std::string("1970-01-01 00:00").size());
}

TEST(ExplorerFileItem, PartsTypeAndExistence)
{
    const std::string folder = MakeScratchFolder("item");
    Touch(folder + "Photo.JPG");
    CExplorerFileItem item(folder + "Photo.JPG");
    EXPECT_EQ(item.GetFolder(), folder);
    EXPECT_EQ(item.GetName(), "Photo.JPG");
    EXPECT_EQ(item.GetExtension(), ".JPG");
    EXPECT_TRUE(item.Exists());
    // The wording of the type name is left open; it only has to contain "JPEG".
    EXPECT_NE(item.GetTypeName().find("JPEG"), std::string::npos) << item.GetTypeName();
    EXPECT_TRUE(CExplorerFileItem(folder).Exists());
    EXPECT_FALSE(CExplorerFileItem(folder + "gone.jpg").Exists());
    EXPECT_FALSE(CExplorerFileItem("").Exists());
    // A leading dot starts a hidden name, not an extension.
    EXPECT_EQ(CExplorerFileItem(folder + ".profile").GetExtension(), "");
}

TEST(ExplorerThumbnailFit, FitsIntoTheBox)
{
    struct Case {
        int w, h, W, H;
        ExplorerFitRect expected;
    };
    // Sizes are cut to whole pixels and the rest is split evenly. For 100 x 90 in 80 x 60, full
    // width would need a height of 72, so the height decides: 100 * 60 / 90 gives 66, and x is (80
    // - 66) / 2 = 7. A picture without width gets an empty rectangle.
    const Case cases[] = {
        {40, 30, 80, 60, {20, 15, 40, 30}},     // small pictures are never enlarged
        {200, 100, 80, 60, {0, 10, 80, 40}},    // wide: full width
        {100, 300, 160, 120, {60, 0, 40, 120}}, // tall: full height
        {80, 60, 80, 60, {0, 0, 80, 60}},       // exactly the box
        {100, 90, 80, 60, {7, 0, 66, 60}},      // wide but the height decides
        {90, 100, 160, 60, {53, 0, 54, 60}},    // tall and narrow box
        {60, 100, 160, 60, {62, 0, 36, 60}},
        {50000, 40000, 160, 120, {5, 0, 150, 120}}, // no overflow with large pictures
        {0, 10, 80, 60, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ExplorerFitRect r = FitExplorerThumbnail(c.w, c.h, c.W, c.H);
        // Comparing the four values as one tuple gives a single failure per case, labelled with
        // the picture and the box.
        EXPECT_EQ(std::tie(r.x, r.y, r.width, r.height),
                  std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
            << c.w << "x" << c.h << " in " << c.W << "x" << c.H;
    }
}
