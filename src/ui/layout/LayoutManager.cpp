/*
 * Turns a flat array of layout entries into rectangles and hands them to the page's child windows.
 * The constructors link the entries into sibling chains, and the later steps keep their results in
 * the entries' own rect fields. LayoutInRect gives the outer group its rectangle, then LayoutGroup
 * measures the children through GetEntrySizeInfo, shares out the space, stacks them and descends
 * into nested groups. No window moves until ApplyPositions passes the rectangles to the host.
 * InitToFitSizes belongs before the first layout, while the controls still have their initial
 * sizes.
 */
#include "ui/layout/LayoutManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxExtent = 0x7FFF;

// The extent in the direction a group stacks its children; callers pass !rows to get the breadth
// across it.
int Along(const LayoutBox& box, bool rows)
{
    return rows ? box.Height() : box.Width();
}

void SetExtent(LayoutRect* entry, bool rows, int extent)
{
    if (rows)
        entry->rect.bottom = entry->rect.top + extent;
    else
        entry->rect.right = entry->rect.left + extent;
}

// With low 0 and high 0x7FFF, a value of -5 becomes 0x7FFF, not 0. The lower bound is applied last
// and wins a conflict: low 50 with high 40 gives 50.
int ClampUnsigned(int value, int low, int high)
{
    // Compared as unsigned values, as the sizes always were: a negative size counts as huge.
    if (static_cast<unsigned>(value) > static_cast<unsigned>(high))
        value = high;
    if (static_cast<unsigned>(value) < static_cast<unsigned>(low))
        value = low;
    return value;
}

} // namespace

unsigned RegisterLayoutMessage()
{
    // Registered window messages lived in 0xC000..0xFFFF; one fixed number serves every window.
    static const unsigned message = 0xC0F1;
    return message;
}

// The map is linked without a check, so it must already be balanced and terminated; the walks stop
// only at terminating entries.
CLayoutManager::CLayoutManager(LayoutRect* map) : m_map(map)
{
    if (m_map)
        LinkLayoutEntries(m_map, nullptr);
}

CLayoutManager::CLayoutManager(std::vector<LayoutRect> map) : m_ownMap(std::move(map))
{
    // Checked before linking, because LinkLayoutEntries would run past the end of an unbalanced
    // map. From here on m_map and the entries' links point into m_ownMap, so the vector must not
    // grow or be reassigned.
    if (IsWellFormed(m_ownMap)) {
        m_map = m_ownMap.data();
        LinkLayoutEntries(m_map, nullptr);
    }
}

// Rows, Space, EndGroup, EndMap takes depth through 1, 1, 0 and passes; without the EndGroup it
// ends at depth 1 and fails. A lone EndMap and an empty vector fail too.
bool CLayoutManager::IsWellFormed(const std::vector<LayoutRect>& map)
{
    int depth = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        const LayoutRect& entry = map[i];
        if (entry.IsEndMap())
            return depth == 0 && i > 0;
        if (entry.IsEndGroup()) {
            if (--depth < 0)
                return false;
        } else if (entry.IsGroup()) {
            ++depth;
        }
    }
    return false;
}

// The chain's first entry tells the level: if it is m_map itself, the entry is at the top and no
// group lies before it, so GetGroup must not be asked.
LayoutRect* CLayoutManager::GroupOf(LayoutRect* entry) const
{
    LayoutRect* first = entry;
    while (first->prev)
        first = first->prev;
    if (first == m_map)
        return nullptr;
    return entry->GetGroup();
}

// An entry whose control the page lacks keeps the rectangle it had.
void CLayoutManager::ReadControlRects(LayoutHost& page)
{
    if (!m_map)
        return;
    for (LayoutRect* entry = m_map; !entry->IsEndMap(); ++entry) {
        if (entry->id != 0 && page.HasChild(entry->id))
            entry->rect = page.GetChildRect(entry->id);
    }
}

void CLayoutManager::InitToFitSizes(LayoutHost& page)
{
    if (!m_map)
        return;
    ReadControlRects(page);
    for (LayoutRect* entry = m_map; !entry->IsEndMap(); ++entry) {
        // Groups are left out because their param holds margins. The size has to be stored here:
        // LayoutGroup first shrinks each rect to its minimum, and without a param GetEntrySizeInfo
        // would then take that shrunken extent as the desired one.
        if (entry->Type() == LAYOUT_TOFIT && !entry->IsGroup() && !entry->IsEndGroup())
            entry->param =
                PackLayoutSize(static_cast<unsigned>(entry->rect.Width()), static_cast<unsigned>(entry->rect.Height()));
    }
}

// Computes rectangles only; follow it with ApplyPositions to move the windows.
void CLayoutManager::LayoutInRect(int left, int top, int right, int bottom, LayoutHost& page)
{
    if (!m_map)
        return;
    m_map->rect = {left, top, right, bottom};
    LayoutGroup(m_map, page);
}

// Groups that carry an id count too, as do controls the page lacks, so the result is an upper
// bound on the moves in ApplyPositions.
int CLayoutManager::CountControlEntries() const
{
    int count = 0;
    if (!m_map)
        return 0;
    for (const LayoutRect* entry = m_map; !entry->IsEndMap(); ++entry) {
        if (entry->id != 0)
            ++count;
    }
    return count;
}

// The first match wins; id 0 finds the first entry without a control, which may be a group.
LayoutRect* CLayoutManager::FindEntry(std::uint32_t id) const
{
    if (!m_map)
        return nullptr;
    for (LayoutRect* entry = m_map; !entry->IsEndMap(); ++entry) {
        if (entry->id == id)
            return entry;
    }
    return nullptr;
}

// The page is asked first and can answer for its control; the control itself is asked only if the
// page does not. info changes only when one of them answers.
bool CLayoutManager::SendSizeQuery(LayoutSizeInfo& info, LayoutHost& page, std::uint32_t id)
{
    LayoutNotify notify;
    notify.id = id;
    notify.code = LAYOUT_SIZE_QUERY;
    notify.sizeInfo = info;
    long answered = page.SendLayoutMessage(id, notify);
    if (!answered && page.HasChild(id))
        answered = page.SendLayoutMessageToChild(id, id, notify);
    if (!answered)
        return false;
    info = notify.sizeInfo;
    return true;
}

// Measures without changing the entry. A group is summed up recursively from its children, while a
// leaf starts from its current rect, which its type and then a size query may override.
void CLayoutManager::GetEntrySizeInfo(LayoutSizeInfo& info, LayoutRect* entry, LayoutHost& page)
{
    info.minWidth = 0;
    info.minHeight = 0;
    info.maxWidth = kMaxExtent;
    info.maxHeight = kMaxExtent;
    info.desiredWidth = entry->rect.Width();
    info.desiredHeight = entry->rect.Height();

    if (entry->IsGroup()) {
        const bool rows = entry->IsRowGroup();
        info.desiredWidth = 0;
        info.desiredHeight = 0;
        // Along the group's direction sizes add up; across it the widest child counts.
        int& minAlong = rows ? info.minHeight : info.minWidth;
        int& minAcross = rows ? info.minWidth : info.minHeight;
        int& maxAlong = rows ? info.maxHeight : info.maxWidth;
        int& maxAcross = rows ? info.maxWidth : info.maxHeight;
        int& desiredAlong = rows ? info.desiredHeight : info.desiredWidth;
        int& desiredAcross = rows ? info.desiredWidth : info.desiredHeight;
        // The end checks matter for an empty group, whose next entry is its own terminator;
        // otherwise the chain ends with a null next.
        for (LayoutRect* child = entry + 1; child && !child->IsEndGroup() && !child->IsEndMap(); child = child->next) {
            LayoutSizeInfo childInfo;
            GetEntrySizeInfo(childInfo, child, page);
            const int childMinAlong = rows ? childInfo.minHeight : childInfo.minWidth;
            const int childMinAcross = rows ? childInfo.minWidth : childInfo.minHeight;
            const int childMaxAlong = rows ? childInfo.maxHeight : childInfo.maxWidth;
            const int childMaxAcross = rows ? childInfo.maxWidth : childInfo.maxHeight;
            const int childDesiredAlong = rows ? childInfo.desiredHeight : childInfo.desiredWidth;
            const int childDesiredAcross = rows ? childInfo.desiredWidth : childInfo.desiredHeight;
            minAcross = std::max(minAcross, childMinAcross);
            minAlong += childMinAlong;
            maxAcross = std::min(maxAcross, childMaxAcross);
            maxAlong = std::min(maxAlong + childMaxAlong, kMaxExtent);
            desiredAcross = std::max(desiredAcross, childDesiredAcross);
            desiredAlong += childDesiredAlong;
        }
        int mx = 0;
        int my = 0;
        entry->GetMargins(mx, my);
        // A negative margin adds to the desired size but not to the minimum, so it is space the
        // group can give up when room is short.
        if (mx > 0)
            info.minWidth += 2 * mx;
        if (my > 0)
            info.minHeight += 2 * my;
        info.desiredWidth += 2 * std::abs(mx);
        info.desiredHeight += 2 * std::abs(my);
        return;
    }

    // The map's first entry has no group; it is measured as if in a column group with an empty
    // rectangle.
    LayoutRect* group = GroupOf(entry);
    const bool rows = group && group->IsRowGroup();
    const LayoutBox groupBox = group ? group->rect : LayoutBox{};
    int& desiredAlong = rows ? info.desiredHeight : info.desiredWidth;
    int& desiredAcross = rows ? info.desiredWidth : info.desiredHeight;
    int& minAlong = rows ? info.minHeight : info.minWidth;
    int& maxAlong = rows ? info.maxHeight : info.maxWidth;

    switch (entry->Type()) {
    case LAYOUT_FIXED:
        desiredAlong = maxAlong = std::abs(entry->param);
        // A negative param marks a fixed size that may shrink: -9 asks for 9 with a minimum of 0,
        // while 9 has a minimum of 9.
        minAlong = entry->param >= 0 ? entry->param : 0;
        break;
    case LAYOUT_PERCENT:
        // Taken from the whole group rectangle, margins included, and rounded down: 30 percent of
        // 255 gives 76.
        desiredAlong = entry->param * Along(groupBox, rows) / 100;
        desiredAcross = Along(groupBox, !rows);
        break;
    case LAYOUT_TOFIT:
        if (entry->param != 0) {
            info.desiredWidth = static_cast<int>(static_cast<std::uint32_t>(entry->param) & 0xFFFFu);
            info.desiredHeight = static_cast<int>(static_cast<std::uint32_t>(entry->param) >> 16);
        }
        break;
    default: break;
    }

    if (entry->id != 0 && page.HasChild(entry->id)) {
        if (!page.IsChildShown(entry->id) && page.IsShown()) {
            // A control the page has hidden takes no space; while the page itself is hidden
            // (during its set-up) its controls are measured normally.
            info.desiredWidth = 0;
            info.desiredHeight = 0;
        } else {
            info.availWidth = groupBox.Width();
            info.availHeight = groupBox.Height();
            SendSizeQuery(info, page, entry->id);
        }
    }

    info.desiredWidth = ClampUnsigned(info.desiredWidth, info.minWidth, info.maxWidth);
    info.desiredHeight = ClampUnsigned(info.desiredHeight, info.minHeight, info.maxHeight);
}

// Needs group->rect to be set already. In a row group 100 high without margins, holding fixed 20,
// a rest child and fixed 30, the first pass reserves 50 and the rest child then gets the other 50.
void CLayoutManager::LayoutGroup(LayoutRect* group, LayoutHost& page)
{
    if (!group->IsGroup())
        return;

    LayoutBox inner = group->rect;
    int mx = 0;
    int my = 0;
    group->GetMargins(mx, my);
    // Each margin is cut to half the extent, so the inner box cannot turn inside out: a margin of
    // 8 in a width of 10 becomes 5 and leaves a width of 0.
    const int cutX = std::min(std::abs(mx), std::max(0, inner.Width()) / 2);
    const int cutY = std::min(std::abs(my), std::max(0, inner.Height()) / 2);
    inner.left += cutX;
    inner.right -= cutX;
    inner.top += cutY;
    inner.bottom -= cutY;

    const bool rows = group->IsRowGroup();
    int remaining = std::max(0, Along(inner, rows));

    LayoutRect* firstChild = group + 1;
    if (firstChild->IsEndGroup() || firstChild->IsEndMap())
        firstChild = nullptr;

    // Minimums are reserved for all children before any grows, so an early child cannot take a
    // later one's minimum. If even these do not fit, later children lose: minimums 30 and 40 in 50
    // give 30 and 20.
    for (LayoutRect* child = firstChild; child; child = child->next) {
        LayoutSizeInfo info;
        GetEntrySizeInfo(info, child, page);
        const int size = std::min(rows ? info.minHeight : info.minWidth, remaining);
        SetExtent(child, rows, size);
        remaining -= size;
    }

    LayoutRect* restChild = nullptr;
    for (LayoutRect* child = firstChild; child; child = child->next) {
        if (child->Type() == LAYOUT_REST)
            restChild = child;
        else
            GrowEntry(child, rows, remaining, page);
    }
    // Only the last rest child takes what is left; an earlier one keeps its minimum.
    if (restChild)
        GrowEntry(restChild, rows, remaining, page);

    StackChildren(group, inner, rows);

    // Only now, after stacking, do nested groups have the rectangles that their own layout starts
    // from.
    for (LayoutRect* child = firstChild; child; child = child->next) {
        if (child->IsGroup())
            LayoutGroup(child, page);
    }
}

// Grows but never shrinks an entry: current 10, wanted 30 and 15 remaining give 25 and leave 0. A
// rest entry ignores its maximum.
void CLayoutManager::GrowEntry(LayoutRect* entry, bool rows, int& remaining, LayoutHost& page)
{
    LayoutSizeInfo info;
    GetEntrySizeInfo(info, entry, page);
    const int current = Along(entry->rect, rows);
    int want = rows ? info.desiredHeight : info.desiredWidth;
    if (entry->Type() == LAYOUT_REST)
        want = current + remaining;
    const int extra = std::clamp(want - current, 0, std::max(0, remaining));
    SetExtent(entry, rows, current + extra);
    remaining -= extra;
}

// Uses the extents already set along the direction and stretches each child across the full inner
// box. From top 40, extents 20 and 50 become 40..60 and 60..110.
void CLayoutManager::StackChildren(LayoutRect* group, const LayoutBox& inner, bool rows)
{
    if (!group->IsGroup())
        return;
    LayoutRect* firstChild = group + 1;
    if (firstChild->IsEndGroup() || firstChild->IsEndMap())
        return;
    int position = rows ? inner.top : inner.left;
    for (LayoutRect* child = firstChild; child; child = child->next) {
        const int extent = Along(child->rect, rows);
        if (rows)
            child->rect = {inner.left, position, inner.right, position + extent};
        else
            child->rect = {position, inner.top, position + extent, inner.bottom};
        position += extent;
    }
}

// With no map or no entry with an id it returns 0 before opening a batch. Entries without an id
// have no window, so their area is invalidated instead.
int CLayoutManager::ApplyPositions(LayoutHost& page)
{
    const int count = CountControlEntries();
    if (!m_map || count <= 0)
        return count;
    page.BeginMoves(count);
    for (LayoutRect* entry = m_map; !entry->IsEndMap(); ++entry) {
        if (entry->id == 0)
            page.InvalidateBox(entry->rect);
        else if (page.HasChild(entry->id))
            page.MoveChild(entry->id, entry->rect);
    }
    return page.EndMoves();
}

void CLayoutManager::MoveRect(std::uint32_t id, int dx, int dy, LayoutHost& page)
{
    if (LayoutRect* entry = FindEntry(id))
        ShiftSplitter(entry, dx, dy, page);
}

// What one neighbour gains the other loses: dx 5 turns widths 100 and 200 into 105 and 195. Only
// the delta along the group counts, and nested neighbours are laid out again; ApplyPositions must
// follow to move the windows.
void CLayoutManager::ShiftSplitter(LayoutRect* splitter, int dx, int dy, LayoutHost& page)
{
    LayoutRect* group = GroupOf(splitter);
    LayoutRect* before = splitter->prev;
    LayoutRect* after = splitter->next;
    if (group && group->IsRowGroup()) {
        if (before)
            before->rect.bottom += dy;
        if (after)
            after->rect.top += dy;
        dx = 0;
    } else {
        if (before)
            before->rect.right += dx;
        if (after)
            after->rect.left += dx;
        dy = 0;
    }
    splitter->rect.left += dx;
    splitter->rect.right += dx;
    splitter->rect.top += dy;
    splitter->rect.bottom += dy;
    if (before && before->IsGroup())
        LayoutGroup(before, page);
    if (after && after->IsGroup())
        LayoutGroup(after, page);
}
