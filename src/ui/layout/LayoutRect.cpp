/*
 * Builds the entries of a layout map, packs and unpacks group margins in param, and links siblings
 * so that a containing group can be found by position alone.
 */
#include "ui/layout/LayoutRect.h"

#include <cstdlib>

LayoutRect::LayoutRect(std::uint16_t flags_, std::uint32_t id_, std::int32_t param_)
    : flags(flags_), id(id_), param(param_)
{
}

bool LayoutRect::IsGroup() const
{
    // A value with all the mask's bits set is not a group.
    const unsigned kind = flags & LAYOUT_GROUP_MASK;
    return kind != 0 && kind != LAYOUT_GROUP_MASK;
}

// Works because a group entry lies directly before its first child; an entry at the map's top
// level has none there, so GroupOf tests for that first.
LayoutRect* LayoutRect::GetGroup()
{
    LayoutRect* first = this;
    while (first->prev)
        first = first->prev;
    return first - 1;
}

bool LayoutRect::GetMargins(int& mx, int& my) const
{
    if (!IsGroup()) {
        mx = 0;
        my = 0;
        return false;
    }
    // The signed cast restores negative margins: 0xFFF8 reads as -8.
    mx = static_cast<std::int16_t>(param & 0xFFFF);
    my = static_cast<std::int16_t>((static_cast<std::uint32_t>(param) >> 16) & 0xFFFF);
    return true;
}

LayoutRect LayoutRect::Fit(std::uint32_t id, unsigned width, unsigned height)
{
    return {LAYOUT_TOFIT, id, PackLayoutSize(width, height)};
}

static std::int32_t PackMargins(int mx, int my)
{
    return PackLayoutSize(static_cast<unsigned>(mx), static_cast<unsigned>(my));
}

LayoutRect LayoutRect::Rows(LayoutEntryType type, int mx, int my, std::uint32_t id)
{
    return {static_cast<std::uint16_t>(unsigned{LAYOUT_ROWS} | unsigned{type}), id, PackMargins(mx, my)};
}

LayoutRect LayoutRect::Columns(LayoutEntryType type, int mx, int my, std::uint32_t id)
{
    return {static_cast<std::uint16_t>(unsigned{LAYOUT_COLUMNS} | unsigned{type}), id, PackMargins(mx, my)};
}

LayoutRect* LinkLayoutEntries(LayoutRect* first, LayoutRect* group)
{
    (void)group;
    LayoutRect* previous = nullptr;
    LayoutRect* entry = first;
    while (!entry->IsEndMap() && !entry->IsEndGroup()) {
        entry->prev = previous;
        entry->next = nullptr;
        if (previous)
            previous->next = entry;
        previous = entry;
        // The nested call returns the group's end entry, and + 1 steps past it, so in Rows, A,
        // Rows, B, EndGroup, C the inner Rows links to C.
        if (entry->IsGroup())
            entry = LinkLayoutEntries(entry + 1, entry) + 1;
        else
            ++entry;
    }
    return entry;
}
