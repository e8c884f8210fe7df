#pragma once
#include <cstdint>
#include <vector>

// A rectangle in a page's client coordinates, edges as Windows keeps them (right and bottom
// exclusive).
struct LayoutBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const LayoutBox&) const = default;
};

// Entry types (low 4 bits of the flags) and group kinds (bits 4 to 7).
enum LayoutEntryType : std::uint16_t {
    LAYOUT_FIXED = 1,
    LAYOUT_PERCENT = 2,
    LAYOUT_REST = 3,
    LAYOUT_TOFIT = 4,
};
enum LayoutGroupKind : std::uint16_t {
    LAYOUT_ROWS = 0x10,
    LAYOUT_COLUMNS = 0x20,
};
constexpr std::uint16_t LAYOUT_TYPE_MASK = 0x000F;
constexpr std::uint16_t LAYOUT_GROUP_MASK = 0x00F0;
constexpr std::uint16_t LAYOUT_END_GROUP = 0x00F0;
constexpr std::uint16_t LAYOUT_END_MAP = 0x0000;

// Spacers, closing and terminating entries carry this id; no control of a page bears it.
constexpr std::uint32_t LAYOUT_NO_WINDOW = 0xFFFFFFFFu;

// One entry of a page's layout map. A map is a flat array: a group entry is followed by its
// children and then by its closing entry; the top-level group's closing entry is followed by the
// terminating entry. The manager links the entries and writes their rectangles in place.
struct LayoutRect {
    LayoutRect* next = nullptr;
    LayoutRect* prev = nullptr;
    LayoutBox rect;
    std::uint16_t flags = 0;
    std::uint32_t id = 0;
    std::int32_t param = 0;

    LayoutRect() = default;
    LayoutRect(std::uint16_t flags, std::uint32_t id, std::int32_t param);

    int Type() const { return flags & LAYOUT_TYPE_MASK; }
    bool IsGroup() const;
    bool IsRowGroup() const { return (flags & LAYOUT_GROUP_MASK) == LAYOUT_ROWS; }
    bool IsEndGroup() const { return flags == LAYOUT_END_GROUP; }
    bool IsEndMap() const { return flags == LAYOUT_END_MAP; }

    // The containing group: the entry just before the first sibling. Only for entries inside a
    // group (never the first entry of a map).
    LayoutRect* GetGroup();
    // Signed horizontal and vertical margins of a group; 0, 0 and false for any other entry.
    bool GetMargins(int& mx, int& my) const;

    // Builders for the maps, in the order a map is written.
    static LayoutRect Fixed(std::uint32_t id, int size) { return {LAYOUT_FIXED, id, size}; }
    static LayoutRect Space(int size) { return Fixed(LAYOUT_NO_WINDOW, size); }
    static LayoutRect Percent(std::uint32_t id, int percent) { return {LAYOUT_PERCENT, id, percent}; }
    static LayoutRect Rest(std::uint32_t id) { return {LAYOUT_REST, id, 0}; }
    static LayoutRect Fit(std::uint32_t id, unsigned width = 0, unsigned height = 0);
    static LayoutRect Rows(LayoutEntryType type, int mx = 0, int my = 0, std::uint32_t id = 0);
    static LayoutRect Columns(LayoutEntryType type, int mx = 0, int my = 0, std::uint32_t id = 0);
    static LayoutRect EndGroup() { return {LAYOUT_END_GROUP, LAYOUT_NO_WINDOW, 0}; }
    static LayoutRect EndMap() { return {LAYOUT_END_MAP, LAYOUT_NO_WINDOW, 0}; }
};

// Links a run of entries into a sibling chain, descending into groups. Returns the entry that
// ended the run: the group's closing entry when a group is given, else the terminating entry.
LayoutRect* LinkLayoutEntries(LayoutRect* first, LayoutRect* group);

// Packs a to-fit size the way a to-fit entry stores it.
constexpr std::int32_t PackLayoutSize(unsigned width, unsigned height)
{
    return static_cast<std::int32_t>((width & 0xFFFFu) | ((height & 0xFFFFu) << 16));
}
