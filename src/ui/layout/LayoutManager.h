#pragma once
#include "ui/layout/LayoutHost.h"
#include "ui/layout/LayoutNotify.h"
#include "ui/layout/LayoutRect.h"

#include <cstdint>
#include <vector>

// Places a page's child windows from its layout map: row groups stack their children top to
// bottom, column groups side by side; each child is fixed, a percentage, the rest or sized to fit.
// A page holds one manager, lays it out on every size change and then applies the positions.
class CLayoutManager {
public:
    // Works on the caller's map in place (links it now); the map must outlive the manager.
    explicit CLayoutManager(LayoutRect* map);
    // Keeps its own copy of the map. A map that is not well formed (unbalanced groups, no
    // terminating entry) leaves the manager without a map, so it places nothing.
    explicit CLayoutManager(std::vector<LayoutRect> map);
    virtual ~CLayoutManager() = default;
    CLayoutManager(const CLayoutManager&) = delete;
    CLayoutManager& operator=(const CLayoutManager&) = delete;

    LayoutRect* GetMap() const { return m_map; }

    void InitToFitSizes(LayoutHost& page);
    void LayoutInRect(int left, int top, int right, int bottom, LayoutHost& page);
    int CountControlEntries() const;
    LayoutRect* FindEntry(std::uint32_t id) const;
    bool SendSizeQuery(LayoutSizeInfo& info, LayoutHost& page, std::uint32_t id);
    void MoveRect(std::uint32_t id, int dx, int dy, LayoutHost& page);
    void ShiftSplitter(LayoutRect* splitter, int dx, int dy, LayoutHost& page);

    virtual void ReadControlRects(LayoutHost& page);
    virtual int ApplyPositions(LayoutHost& page);
    virtual void GetEntrySizeInfo(LayoutSizeInfo& info, LayoutRect* entry, LayoutHost& page);
    virtual void LayoutGroup(LayoutRect* group, LayoutHost& page);
    virtual void GrowEntry(LayoutRect* entry, bool rows, int& remaining, LayoutHost& page);
    virtual void StackChildren(LayoutRect* group, const LayoutBox& inner, bool rows);

    // The containing group of an entry, or null for the map's first entry.
    LayoutRect* GroupOf(LayoutRect* entry) const;

    // True when the map's groups are balanced and it ends with a terminating entry.
    static bool IsWellFormed(const std::vector<LayoutRect>& map);

private:
    std::vector<LayoutRect> m_ownMap;
    LayoutRect* m_map = nullptr;
};
