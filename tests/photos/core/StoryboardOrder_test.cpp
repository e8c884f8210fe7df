#include "photos/core/StoryboardOrder.h"

#include <gtest/gtest.h>

namespace {

// A list of photos named by single letters, "abcdef".
void Fill(CImageObj& photos, const std::string& names)
{
    for (char name : names) {
        auto node = std::make_unique<_PHOTO_LIST_NODE>();
        node->path = std::string(1, name);
        photos.AddTail(std::move(node));
    }
}

std::string Order(CImageObj& photos)
{
    std::string order;
    for (const auto& node : photos.GetProjectPtrList())
        order += node->path;
    return order;
}

struct MoveCase {
    std::vector<int> selected;
    int target;
    std::string order;
    std::vector<int> moved;
};

TEST(StoryboardOrder, MovesSelectedPhotosInFrontOfTheTargetKeepingTheirOrder)
{
    const MoveCase cases[] = {
        {{0, 2, 4}, 5, "bdacef", {2, 3, 4}}, // three photos dropped on a fourth
        {{4, 1, 2}, 0, "bceadf", {0, 1, 2}}, // unsorted selection, moved to the front
        {{0, 1}, -1, "cdefab", {4, 5}},      // below the last card: to the end
        {{3}, 99, "abcefd", {5}},            // past the end counts as the end
        {{5}, 1, "afbcde", {1}},             // moving up
        {{1, 2}, 2, "abcdef", {}},           // onto one of themselves: nothing moves
        {{}, 3, "abcdef", {}},               // nothing selected
        {{-1, 9, 2, 2}, 0, "cabdef", {0}},   // outside indexes and duplicates ignored
    };
    for (const MoveCase& c : cases) {
        CImageObj photos;
        Fill(photos, "abcdef");
        const std::vector<int> moved = MovePhotos(photos, c.selected, c.target);
        EXPECT_EQ(Order(photos), c.order) << "target " << c.target;
        EXPECT_EQ(moved, c.moved) << "target " << c.target;
    }
}

TEST(StoryboardOrder, MovedRecordsAreTheSameObjects)
{
    CImageObj photos;
    Fill(photos, "abc");
    _PHOTO_LIST_NODE* c = PhotoRecords(photos)[2];
    MovePhotos(photos, {2}, 0);
    EXPECT_EQ(PhotoRecords(photos)[0], c);
}

TEST(StoryboardOrder, InsertsNewPhotosInOrderBeforeTheTargetOrAtTheEnd)
{
    const struct {
        int target;
        std::string order;
        int first;
    } cases[] = {{2, "abxycd", 2}, {0, "xyabcd", 0}, {-1, "abcdxy", 4}, {4, "abcdxy", 4}, {17, "abcdxy", 4}};
    for (const auto& c : cases) {
        CImageObj photos;
        Fill(photos, "abcd");
        std::vector<PhotoNodePtr> nodes;
        for (const char* name : {"x", "y"}) {
            nodes.push_back(std::make_unique<_PHOTO_LIST_NODE>());
            nodes.back()->path = name;
        }
        EXPECT_EQ(InsertPhotos(photos, std::move(nodes), c.target), c.first);
        EXPECT_EQ(Order(photos), c.order) << "target " << c.target;
    }
    CImageObj photos;
    Fill(photos, "ab");
    EXPECT_EQ(InsertPhotos(photos, {}, 0), -1);
    EXPECT_EQ(Order(photos), "ab");
}

} // namespace
