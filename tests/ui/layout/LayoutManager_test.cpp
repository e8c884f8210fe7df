/*
 * Feeds layout maps to the manager and compares the boxes that arrive in FakeLayoutHost. A map is
 * a flat list in which groups open and close like brackets. LayoutInRect works out the rectangles,
 * asking the host for sizes where needed, and ApplyPositions then moves the children, so no child
 * changes before that second call. Small handmade maps cover one rule each, and the real page maps
 * are checked with exact numbers and then with a general tiling rule at several window sizes.
 */
#include "FakeLayoutHost.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/LayoutMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using R = LayoutRect;
using Boxes = std::map<std::uint32_t, LayoutBox>;

FakeLayoutHost HostWith(std::initializer_list<std::uint32_t> ids)
{
    FakeLayoutHost host;
    for (std::uint32_t id : ids)
        host.Add(id);
    return host;
}

// Runs both steps, layout and apply, then copies the boxes of all children in the host. A child
// the map does not mention keeps its old box and still appears in the result.
Boxes PlacedBoxes(CLayoutManager& manager, int width, int height, FakeLayoutHost& host)
{
    manager.LayoutInRect(0, 0, width, height, host);
    manager.ApplyPositions(host);
    Boxes boxes;
    for (const auto& [id, child] : host.children)
        boxes[id] = child.rect;
    return boxes;
}

struct PlacementCase {
    std::string name;
    std::vector<LayoutRect> map;
    int width;
    int height;
    Boxes expected;
};

TEST(LayoutManager, PlacesChildrenByTheirKind)
{
    // Boxes are left, top, right, bottom. In the first case the rest child gets 100 - 40 - 10 = 50
    // rows, from 40 to 90. In the nested case the outer margin starts the inner group at (5, 5),
    // its own margin of 2 moves the first child to x = 7, and the widths 30 and 40 end at 37 and
    // 77. That group is as high as its tallest child, 12, so the rest begins at 17 and ends at 95.
    const std::vector<PlacementCase> cases = {
        {"rest between two fixed rows",
         {R::Rows(LAYOUT_REST), R::Fixed(1, 40), R::Rest(2), R::Fixed(3, 10), R::EndGroup(), R::EndMap()},
         50,
         100,
         {{1, {0, 0, 50, 40}}, {2, {0, 40, 50, 90}}, {3, {0, 90, 50, 100}}}},
        {"too little room: minimums in map order, later ones get nothing",
         {R::Rows(LAYOUT_REST), R::Fixed(1, 30), R::Fixed(2, 30), R::Fixed(3, 30), R::EndGroup(), R::EndMap()},
         50,
         50,
         {{1, {0, 0, 50, 30}}, {2, {0, 30, 50, 50}}, {3, {0, 50, 50, 50}}}},
        {"only the last rest child grows",
         {R::Rows(LAYOUT_REST), R::Rest(1), R::Rest(2), R::Fixed(3, 10), R::EndGroup(), R::EndMap()},
         50,
         100,
         {{1, {0, 0, 50, 0}}, {2, {0, 0, 50, 90}}, {3, {0, 90, 50, 100}}}},
        {"margins are cut to half the extent",
         {R::Rows(LAYOUT_REST, 40, 30), R::Rest(1), R::EndGroup(), R::EndMap()},
         60,
         40,
         {{1, {30, 20, 30, 20}}}},
        {"percent of the group in columns",
         {R::Columns(LAYOUT_REST), R::Percent(1, 25), R::Rest(2), R::EndGroup(), R::EndMap()},
         200,
         50,
         {{1, {0, 0, 50, 50}}, {2, {50, 0, 200, 50}}}},
        {"a negative fixed size may shrink to zero",
         {R::Rows(LAYOUT_REST), R::Fixed(1, -30), R::Fixed(2, 20), R::EndGroup(), R::EndMap()},
         10,
         40,
         {{1, {0, 0, 10, 20}}, {2, {0, 20, 10, 40}}}},
        {"to-fit takes its stored size",
         {R::Columns(LAYOUT_REST), R::Fit(1, 70, 20), R::Rest(2), R::EndGroup(), R::EndMap()},
         200,
         50,
         {{1, {0, 0, 70, 50}}, {2, {70, 0, 200, 50}}}},
        {"nested to-fit group with margins",
         {R::Rows(LAYOUT_REST, 5, 5), R::Columns(LAYOUT_TOFIT, 2, 0), R::Fit(1, 30, 10), R::Fit(2, 40, 12),
          R::EndGroup(), R::Rest(3), R::EndGroup(), R::EndMap()},
         100,
         100,
         {{1, {7, 5, 37, 17}}, {2, {37, 5, 77, 17}}, {3, {5, 17, 95, 95}}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLayoutHost host;
        // Children are taken from the expected boxes, so each one created is also compared.
        for (const auto& [id, box] : c.expected)
            host.Add(id);
        CLayoutManager manager(c.map);
        EXPECT_EQ(PlacedBoxes(manager, c.width, c.height, host), c.expected);
    }
}

TEST(LayoutManager, SizeQueriesGoToThePageThenToTheControl)
{
    const std::vector<LayoutRect> map = {R::Rows(LAYOUT_REST), R::Fit(1), R::Rest(2), R::EndGroup(), R::EndMap()};

    FakeLayoutHost host = HostWith({1, 2});
    // The control is 12 high at present. The result of 25 shows that the page's answer decides,
    // not the current size.
    host.children[1].rect = {0, 0, 10, 12};
    host.pageAnswer = [](LayoutNotify& n) -> long {
        if (n.code != LAYOUT_SIZE_QUERY || n.id != 1)
            return 0;
        EXPECT_EQ(n.sizeInfo.availWidth, 80);
        EXPECT_EQ(n.sizeInfo.availHeight, 100);
        n.sizeInfo.desiredHeight = 25;
        return 1;
    };
    CLayoutManager byPage(map);
    // Only the height was answered. The width is 80 because a row group stretches its children
    // across.
    EXPECT_EQ(PlacedBoxes(byPage, 80, 100, host)[1], (LayoutBox{0, 0, 80, 25}));

    // The page does not answer: the control itself is asked.
    FakeLayoutHost second = HostWith({1, 2});
    second.children[1].answer = [](LayoutNotify& n) -> long {
        n.sizeInfo.desiredHeight = 33;
        return 1;
    };
    CLayoutManager byControl(map);
    EXPECT_EQ(PlacedBoxes(byControl, 80, 100, second)[1], (LayoutBox{0, 0, 80, 33}));

    // Nobody answers: the query fails and leaves the sizes as they were.
    FakeLayoutHost third = HostWith({1, 2});
    CLayoutManager unanswered(map);
    // Filled with values no one else would set, so a failed query that cleared or partly wrote the
    // structure would be noticed.
    LayoutSizeInfo info;
    info.desiredHeight = 12;
    info.maxWidth = 77;
    EXPECT_FALSE(unanswered.SendSizeQuery(info, third, 1));
    EXPECT_EQ(info.desiredHeight, 12);
    EXPECT_EQ(info.maxWidth, 77);
    // The log holds the page's query alone, so a single entry means that the page was asked once
    // for this id.
    EXPECT_EQ(third.queries, (std::vector<std::uint32_t>{1}));
}

TEST(LayoutManager, MinimumWinsOverMaximum)
{
    FakeLayoutHost host = HostWith({1, 2});
    host.pageAnswer = [](LayoutNotify& n) -> long {
        if (n.id != 1)
            return 0;
        n.sizeInfo.minHeight = 50;
        n.sizeInfo.maxHeight = 20;
        n.sizeInfo.desiredHeight = 30;
        return 1;
    };
    CLayoutManager manager({R::Rows(LAYOUT_REST), R::Fit(1), R::Rest(2), R::EndGroup(), R::EndMap()});
    LayoutSizeInfo info;
    manager.LayoutInRect(0, 0, 40, 100, host);
    manager.GetEntrySizeInfo(info, manager.FindEntry(1), host);
    // The desired 30 is first cut to the maximum of 20 and then raised to the minimum of 50. With
    // the limits applied the other way round it would end at 20.
    EXPECT_EQ(info.desiredHeight, 50);
    manager.ApplyPositions(host);
    EXPECT_EQ(host.children[1].rect, (LayoutBox{0, 0, 40, 50}));
}

TEST(LayoutManager, HiddenControlTakesNoSpaceOnlyWhileItsPageIsShown)
{
    const std::vector<LayoutRect> map = {R::Rows(LAYOUT_REST), R::Fit(1, 20, 30), R::Rest(2), R::EndGroup(),
                                         R::EndMap()};
    // On a shown page a hidden control collapses to nothing and is not even asked for its size. On
    // a hidden page its stored height of 30 is kept and the usual queries are made, so a page can
    // be laid out before it appears.
    for (bool pageShown : {true, false}) {
        SCOPED_TRACE(pageShown ? "page shown" : "page hidden");
        FakeLayoutHost host = HostWith({1, 2});
        host.children[1].shown = false;
        host.shown = pageShown;
        CLayoutManager manager(map);
        const Boxes boxes = PlacedBoxes(manager, 50, 100, host);
        EXPECT_EQ(boxes.at(1).Height(), pageShown ? 0 : 30);
        EXPECT_EQ(std::count(host.queries.begin(), host.queries.end(), 1u), pageShown ? 0 : 2);
    }
}

TEST(LayoutManager, GroupSizeSumsAlongAndTakesTheWidestAcross)
{
    CLayoutManager manager({R::Columns(LAYOUT_REST), R::Rows(LAYOUT_TOFIT, -3, 4), R::Fixed(1, 10), R::Fixed(2, -20),
                            R::Fit(3, 30, 7), R::EndGroup(), R::EndGroup(), R::EndMap()});
    FakeLayoutHost host;
    LayoutSizeInfo info;
    // The entry after the first is the inner row group. Heights add up along it: the fixed 10 is
    // also its minimum, while -20 wants 20 but may shrink to 0, giving 10 + 20 + 7 + 8 = 45
    // desired and 18 minimum. Across, the widest child counts: 30 plus 3 on both sides makes 36.
    manager.GetEntrySizeInfo(info, manager.GetMap() + 1, host);
    EXPECT_EQ(info.minHeight, 10 + 0 + 0 + 2 * 4);
    EXPECT_EQ(info.minWidth, 0); // a negative margin adds to the desired size only
    EXPECT_EQ(info.desiredHeight, 10 + 20 + 7 + 2 * 4);
    EXPECT_EQ(info.desiredWidth, 30 + 2 * 3);
    EXPECT_EQ(info.maxHeight, 0x7FFF);
}

TEST(LayoutManager, ApplyMovesControlsAndRepaintsPlainGroups)
{
    CLayoutManager manager({R::Rows(LAYOUT_REST), R::Columns(LAYOUT_REST), R::Rest(1), R::EndGroup(), R::Space(10),
                            R::Fixed(99, 10), R::EndGroup(), R::EndMap()});
    FakeLayoutHost host = HostWith({1});
    manager.LayoutInRect(0, 0, 30, 40, host);
    EXPECT_EQ(manager.ApplyPositions(host), 1);
    // Spacers and closing entries count; they name no window, nor does 99 here.
    EXPECT_EQ(host.batchCount, 5);
    EXPECT_EQ(host.movesInBatch, 1);
    // Both groups have no window of their own, so their areas are repainted instead, the outer one
    // first. The inner one gets 40 - 10 - 10 = 20 rows.
    EXPECT_EQ(host.invalidated, (std::vector<LayoutBox>{{0, 0, 30, 40}, {0, 0, 30, 20}}));
    EXPECT_EQ(host.children[1].rect, (LayoutBox{0, 0, 30, 20}));
}

TEST(LayoutManager, MalformedMapPlacesNothing)
{
    // In turn: a group left open, one closing entry too many, no end of map, and an empty map. The
    // batch count of -1 shows that the manager gives up before it begins any moves.
    for (const std::vector<LayoutRect>& map : std::vector<std::vector<LayoutRect>>{
             {R::Rows(LAYOUT_REST), R::Rest(1), R::EndMap()},
             {R::Rows(LAYOUT_REST), R::Rest(1), R::EndGroup(), R::EndGroup(), R::EndMap()},
             {R::Rows(LAYOUT_REST), R::Rest(1), R::EndGroup()},
             {}}) {
        CLayoutManager manager(map);
        FakeLayoutHost host = HostWith({1});
        manager.LayoutInRect(0, 0, 10, 10, host);
        EXPECT_EQ(manager.ApplyPositions(host), 0);
        EXPECT_EQ(host.batchCount, -1);
    }
}

TEST(LayoutManager, LinkingBuildsSiblingChains)
{
    std::vector<LayoutRect> map = {R::Rows(LAYOUT_REST), R::Space(1), R::Columns(LAYOUT_REST), R::Rest(5),
                                   R::EndGroup(),        R::Rest(6),  R::EndGroup(),           R::EndMap()};
    // Linking returns the entry that closes the level it started on: the end of the map from the
    // top, or the group's own closing entry, index 6, from its first child.
    EXPECT_EQ(LinkLayoutEntries(map.data(), nullptr), &map[7]);
    EXPECT_EQ(LinkLayoutEntries(&map[1], &map[0]), &map[6]);
    EXPECT_EQ(map[1].next, &map[2]);
    // The chain jumps from the inner group at index 2 to index 5, past the child and closing entry
    // inside it. Closing entries are not part of the chain, so index 5 is the last.
    EXPECT_EQ(map[2].next, &map[5]);
    EXPECT_EQ(map[5].prev, &map[2]);
    EXPECT_EQ(map[5].next, nullptr);
    EXPECT_EQ(map[3].prev, nullptr);
    EXPECT_EQ(map[5].GetGroup(), &map[0]);
    EXPECT_EQ(map[3].GetGroup(), &map[2]);
    // Starts from 7 so that the sum of 0 proves the margins are written even when the entry is no
    // group and the call returns false.
    int mx = 7, my = 7;
    EXPECT_FALSE(map[1].GetMargins(mx, my));
    EXPECT_EQ(mx + my, 0);
    LayoutRect group = R::Rows(LAYOUT_REST, -8, 12);
    EXPECT_TRUE(group.GetMargins(mx, my));
    EXPECT_EQ(mx, -8);
    EXPECT_EQ(my, 12);
}

TEST(LayoutManager, InitToFitSizesStoresTheControlsSize)
{
    CLayoutManager manager(MakePageLayoutMap(311));
    FakeLayoutHost host = HostWith({1104, 1095, 1072, 1098});
    host.children[1095].rect = {10, 10, 130, 34};
    host.children[1072].rect = {200, 10, 290, 40};
    manager.InitToFitSizes(host);
    // The stored size comes from the current boxes: 130 - 10 = 120 by 34 - 10 = 24. Groups keep
    // their margins in the same param field, so overwriting 1104 would lose them.
    EXPECT_EQ(manager.FindEntry(1095)->param, PackLayoutSize(120, 24));
    EXPECT_EQ(manager.FindEntry(1072)->param, PackLayoutSize(90, 30));
    EXPECT_EQ(manager.FindEntry(1104)->param, PackLayoutSize(8, 12)); // a group keeps its margins

    // R(rest, 8, 12)[ -:8 C(fit, 18, 4)[ 1095:fit -:10 1072:fit -:3 ] -:8 1098:rest ] at 600 x 400
    const Boxes boxes = PlacedBoxes(manager, 600, 400, host);
    EXPECT_EQ(boxes.at(1104), (LayoutBox{0, 0, 600, 400}));
    EXPECT_EQ(boxes.at(1095), (LayoutBox{26, 24, 146, 54}));
    EXPECT_EQ(boxes.at(1072), (LayoutBox{156, 24, 246, 54}));
    EXPECT_EQ(boxes.at(1098), (LayoutBox{8, 66, 592, 388}));
}

TEST(LayoutManager, MainWindowMap)
{
    CLayoutManager manager(MakePageLayoutMap(292));
    FakeLayoutHost host = HostWith({294, 1214});
    const Boxes boxes = PlacedBoxes(manager, 800, 600, host);
    // The pane ends 14 rows above the strip 1214, which takes the full width and the last 34 rows.
    EXPECT_EQ(boxes.at(294), (LayoutBox{15, 67, 786, 552}));
    EXPECT_EQ(boxes.at(1214), (LayoutBox{0, 566, 800, 600}));
}

TEST(LayoutManager, SplitterMovesItsNeighbours)
{
    // Photo step: the page answers the top pane's height from its setting.
    CLayoutManager photo(MakePageLayoutMap(296));
    FakeLayoutHost host = HostWith({301, 1177, 300});
    host.pageAnswer = [](LayoutNotify& n) -> long {
        if (n.code != LAYOUT_SIZE_QUERY || n.id != 301)
            return 0;
        n.sizeInfo.desiredHeight = 250;
        return 1;
    };
    Boxes boxes = PlacedBoxes(photo, 700, 600, host);
    EXPECT_EQ(boxes.at(301), (LayoutBox{0, 40, 700, 290}));
    EXPECT_EQ(boxes.at(1177), (LayoutBox{0, 290, 700, 300}));
    EXPECT_EQ(boxes.at(300), (LayoutBox{0, 300, 700, 600}));

    // The upper pane grows from 250 to 280 rows and the lower one shrinks from 300 to 270. The
    // splitter keeps its 10 rows and the outer edges stay where they were.
    photo.MoveRect(1177, 13, 30, host); // dx is dropped in a row group
    photo.ApplyPositions(host);
    EXPECT_EQ(host.children[301].rect, (LayoutBox{0, 40, 700, 320}));
    EXPECT_EQ(host.children[1177].rect, (LayoutBox{0, 320, 700, 330}));
    EXPECT_EQ(host.children[300].rect, (LayoutBox{0, 330, 700, 600}));

    // Explorer: a column splitter between two groups lays both out again.
    CLayoutManager explorer(MakePageLayoutMap(299));
    FakeLayoutHost tree = HostWith({1173, 1174, 1175});
    tree.pageAnswer = [](LayoutNotify& n) -> long {
        if (n.id != 1173)
            return 0;
        n.sizeInfo.desiredWidth = 200;
        return 1;
    };
    boxes = PlacedBoxes(explorer, 800, 500, tree);
    EXPECT_EQ(boxes.at(1173), (LayoutBox{8, 12, 208, 494}));
    EXPECT_EQ(boxes.at(1174), (LayoutBox{208, 0, 217, 500}));
    EXPECT_EQ(boxes.at(1175), (LayoutBox{217, 12, 792, 494}));
    // In a column group dy is the part that is dropped. The tree narrows from 200 to 150, the
    // splitter keeps its width of 9, and the right side still ends at 792. The new boxes reach the
    // children only with ApplyPositions.
    explorer.MoveRect(1174, -50, 9, tree);
    explorer.ApplyPositions(tree);
    EXPECT_EQ(tree.children[1173].rect, (LayoutBox{8, 12, 158, 494}));
    EXPECT_EQ(tree.children[1174].rect, (LayoutBox{158, 0, 167, 500}));
    EXPECT_EQ(tree.children[1175].rect, (LayoutBox{167, 12, 792, 494}));

    // An id that is not in the map moves nothing.
    explorer.MoveRect(4242, 10, 10, tree);
    explorer.ApplyPositions(tree);
    EXPECT_EQ(tree.children[1174].rect, (LayoutBox{158, 0, 167, 500}));
}

// Every group of a laid-out map tiles its inner rectangle along its direction, in chain order.
void ExpectGroupsTile(CLayoutManager& manager)
{
    // Walks the flat list rather than the chains, so nested groups are reached without recursion.
    for (LayoutRect* group = manager.GetMap(); !group->IsEndMap(); ++group) {
        if (!group->IsGroup())
            continue;
        int mx = 0, my = 0;
        group->GetMargins(mx, my);
        LayoutBox inner = group->rect;
        // Repeats the manager's own margin rule: the sign is ignored and each margin is limited to
        // half the extent, so the inner box never turns inside out.
        const int cutX = std::min(std::abs(mx), inner.Width() / 2);
        const int cutY = std::min(std::abs(my), inner.Height() / 2);
        inner = {inner.left + cutX, inner.top + cutY, inner.right - cutX, inner.bottom - cutY};
        const bool rows = group->IsRowGroup();
        int position = rows ? inner.top : inner.left;
        // The first child directly follows its group in the list. From there next steps over the
        // contents of nested groups, which are checked on their own turn.
        for (LayoutRect* child = group + 1; child; child = child->next) {
            const LayoutBox& box = child->rect;
            // Each child must start exactly where the one before it ended, which rules out gaps
            // and overlaps. Across the direction it must fill the inner box from edge to edge.
            EXPECT_EQ(rows ? box.top : box.left, position) << "group " << group->id << " child " << child->id;
            EXPECT_GE(rows ? box.Height() : box.Width(), 0);
            EXPECT_EQ(rows ? box.left : box.top, rows ? inner.left : inner.top);
            EXPECT_EQ(rows ? box.right : box.bottom, rows ? inner.right : inner.bottom);
            position = rows ? box.bottom : box.right;
        }
        // At most, not exactly: a group without a child that takes the rest may leave room at its
        // end.
        EXPECT_LE(position, rows ? inner.bottom : inner.right);
    }
}

TEST(LayoutManager, EveryPageMapIsWellFormedAndTiles)
{
    const std::vector<unsigned> ids = PageLayoutMapIds();
    EXPECT_EQ(ids.size(), 17u);
    for (unsigned dialogId : ids) {
        SCOPED_TRACE(dialogId);
        const std::vector<LayoutRect> map = MakePageLayoutMap(dialogId);
        ASSERT_TRUE(CLayoutManager::IsWellFormed(map));
        FakeLayoutHost host;
        for (const LayoutRect& entry : map) {
            // Spacers and plain groups name no window, so they get no child. The others start at
            // 60 by 24, which gives the to-fit entries a size to store.
            if (entry.id != 0 && entry.id != LAYOUT_NO_WINDOW)
                host.Add(entry.id, {0, 0, 60, 24});
        }
        CLayoutManager manager(map);
        manager.InitToFitSizes(host);
        // The last size is far too small for the content, so it exercises cut margins and children
        // squeezed to nothing. One manager handles all three sizes in turn, so a layout must not
        // depend on the boxes left by the one before.
        for (auto [w, h] : {std::pair{1000, 700}, std::pair{300, 200}, std::pair{20, 10}}) {
            manager.LayoutInRect(0, 0, w, h, host);
            ExpectGroupsTile(manager);
        }
    }
    // An unknown dialog id gives an empty map rather than an error, and an empty map places
    // nothing.
    EXPECT_TRUE(MakePageLayoutMap(12345).empty());
}

} // namespace
