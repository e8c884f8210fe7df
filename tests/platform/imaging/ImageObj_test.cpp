/*
 * Checks the photo list's order operations, its transition names and the XML sidecar that stores
 * photo edits. Fill builds a list whose paths are single letters and Order joins the paths again,
 * so a whole order is compared as one string. MoveGroup combines unlinking, position lookup and
 * insertion, handing ownership of the nodes out of the list and back in. The sidecar tests save
 * one list and load the file into another with a different order, which shows that edits follow
 * the path and not the index.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/imaging/ImageObj.h"
#include "support/TestPaths.h"

namespace {

PhotoNodePtr MakeNode(const std::string& path)
{
    auto node = std::make_unique<_PHOTO_LIST_NODE>();
    node->path = path;
    return node;
}

std::string Order(const CImageObj& list)
{
    std::string order;
    for (const PhotoNodePtr& node : list.GetProjectPtrList())
        order += node->path;
    return order;
}

void Fill(CImageObj& list, const std::string& names)
{
    for (char c : names)
        list.AddTail(MakeNode(std::string(1, c)));
}

// Moves the photos at the given ascending indexes in front of the photo at target (-1 = end),
// the way the storyboard does: unlink highest first, then insert the group in order.
void MoveGroup(CImageObj& list, std::vector<int> indexes, int target)
{
    // Removing a photo shifts just the indexes above it, so going downwards keeps the remaining
    // ones valid. Slot i still receives the photo of indexes[i], so the group stays ascending.
    std::vector<PhotoNodePtr> moved(indexes.size());
    for (int i = int(indexes.size()) - 1; i >= 0; --i)
        moved[i] = list.RemoveAt(indexes[i]);
    PhotoPosition position;
    // A failing ASSERT leaves just this helper, not the calling test, whose comparison of the
    // order still runs.
    ASSERT_GE(list.GetPositionByIndex(target, position), 0);
    bool first = true;
    for (PhotoNodePtr& node : moved) {
        ASSERT_TRUE(node);
        // The position is handed in and received back, so each photo follows the one inserted
        // before it; first is true for the opening insert alone.
        ASSERT_GE(list.InsertNode(position, std::move(node), first, position), 0);
        first = false;
    }
}

} // namespace

TEST(ImageObjList, AppendLookUpAndUnlink)
{
    CImageObj list;
    EXPECT_LT(list.AddTail(nullptr), 0);
    Fill(list, "abc");
    EXPECT_EQ(list.GetProjectPtrList().size(), 3u);

    _PHOTO_LIST_NODE* node = nullptr;
    ASSERT_EQ(list.GetNodeData(2, node), 0);
    EXPECT_EQ(node->path, "c");
    EXPECT_LT(list.GetNodeData(3, node), 0);
    // A failed lookup clears the pointer, so the node found before is not left in it.
    EXPECT_EQ(node, nullptr);
    EXPECT_LT(list.GetNodeData(-1, node), 0);

    // Unlinking hands the record back instead of freeing it.
    PhotoNodePtr removed = list.RemoveFlashPhotoNodeByIndex(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->path, "b");
    EXPECT_EQ(Order(list), "ac");
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_EQ(Order(list), "ac");

    PhotoPosition position;
    // Two photos remain, so 3 is out of range; -2 fails because -1 is the value that means the
    // end.
    EXPECT_LT(list.GetPositionByIndex(3, position), 0);
    EXPECT_LT(list.GetPositionByIndex(-2, position), 0);
}

TEST(ImageObjList, GroupMovesKeepTheirOrder)
{
    struct Case {
        std::vector<int> indexes;
        int target; // index in the list after the group was unlinked; -1 = end
        const char* expected;
    };
    // For {0, 2, 5} and target 1, unlinking a, c and f leaves "bde"; index 1 is then d, and the
    // group goes in front of it: "bacfde".
    const Case cases[] = {
        {{1, 3}, 0, "bdacef"},    {{0, 1}, -1, "cdefab"}, {{4}, 1, "aebcdf"},
        {{0, 2, 5}, 1, "bacfde"}, {{2, 3}, 2, "abcdef"},
    };
    for (const Case& c : cases) {
        CImageObj list;
        Fill(list, "abcdef");
        MoveGroup(list, c.indexes, c.target);
        EXPECT_EQ(Order(list), c.expected) << "target " << c.target;
    }
}

TEST(ImageObjList, TransitionNamesComeFromTheirStringIds)
{
    CImageObj list;
    EXPECT_EQ(list.GetTransitionNameArray().size(), 68u);
    // The loader returns the ID as text, so each name shows which ID was asked for.
    list.LoadTransitionNames([](unsigned id) { return std::to_string(id); });
    const auto& names = list.GetTransitionNameArray();
    ASSERT_EQ(names.size(), 68u);
    // The IDs jump after index 51: 57527 + 51 is 57578, but index 52 has 57595, and 67 lies 15
    // above that.
    const std::pair<int, const char*> expected[] = {
        {0, "57527"}, {1, "57528"}, {51, "57578"}, {52, "57595"}, {67, "57610"}};
    for (const auto& [index, id] : expected)
        EXPECT_EQ(names[index], id) << index;
    EXPECT_EQ(CImageObj::TransitionStringId(68), 0u);
    EXPECT_EQ(CImageObj::TransitionStringId(-1), 0u);
}

TEST(ImageObjSidecar, RoundTripsEditsAndFindsMovedPhotos)
{
    const std::string folder = MakeScratchFolder("sidecar");
    const std::string path = folder + "project.info";

    CImageObj saved;
    Fill(saved, "abc");
    _PHOTO_LIST_NODE* node = nullptr;
    saved.GetNodeData(0, node);
    node->edit = {0.125, 0.25, 0.75, 0.9, -7.5, 40, -100};
    saved.GetNodeData(2, node);
    node->edit.brightness = 3;
    // These characters must be escaped in XML; xmllint checks the file independently of the
    // loader.
    node->path = "c & <\"quoted\">";
    ASSERT_EQ(saved.SaveToXMLFile(path), 0);
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);

    // Same photos, reordered and one added, as after the project was edited elsewhere.
    CImageObj loaded;
    loaded.AddTail(MakeNode("c & <\"quoted\">"));
    Fill(loaded, "xa");
    loaded.GetNodeData(1, node);
    node->edit.contrast = 9; // not in the file: cleared
    // Index 0 is now the photo saved at 2, and index 2 the one saved at 0; x has no entry.
    ASSERT_EQ(loaded.LoadFromXMLFile(path), 0);

    loaded.GetNodeData(0, node);
    EXPECT_EQ(node->edit.brightness, 3);
    EXPECT_EQ(node->edit.contrast, 0);
    loaded.GetNodeData(1, node);
    EXPECT_TRUE(node->edit.IsIdentity());
    loaded.GetNodeData(2, node);
    EXPECT_EQ(node->edit, (PhotoEditData{0.125, 0.25, 0.75, 0.9, -7.5, 40, -100}));
}

TEST(ImageObjSidecar, BrokenOrMissingFileFailsAndKeepsEdits)
{
    const std::string folder = MakeScratchFolder("sidecar-bad");
    const std::string broken = folder + "broken.info";
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the load.
    std::ofstream(broken) << "<photo_edit_info><photo index=\"0\"><crop left=";

    CImageObj list;
    Fill(list, "a");
    _PHOTO_LIST_NODE* node = nullptr;
    list.GetNodeData(0, node);
    node->edit.brightness = 12;
    EXPECT_LT(list.LoadFromXMLFile(folder + "missing.info"), 0);
    EXPECT_LT(list.LoadFromXMLFile(broken), 0);
    // A successful load clears edits of photos it does not list, but a failed one must leave them
    // alone.
    EXPECT_EQ(node->edit.brightness, 12);

    EXPECT_LT(list.SaveToXMLFile(folder + "no/such/folder/x.info"), 0);
}
