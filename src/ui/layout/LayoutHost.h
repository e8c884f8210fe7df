#pragma once
#include "ui/layout/LayoutNotify.h"
#include "ui/layout/LayoutRect.h"

#include <cstdint>

// The page as the layout manager sees it: its direct children by control id, the layout
// message, and one batch of window moves. The GUI implements it over a window; tests fake it.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;

    virtual bool IsShown() const = 0;
    virtual bool HasChild(std::uint32_t id) const = 0;
    virtual bool IsChildShown(std::uint32_t id) const = 0;
    // The child's window rectangle in the page's client coordinates.
    virtual LayoutBox GetChildRect(std::uint32_t id) const = 0;

    // Sends the layout message to the page itself or to its child; non-zero when answered.
    virtual long SendLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) = 0;
    virtual long SendLayoutMessageToChild(std::uint32_t id, std::uintptr_t wParam, LayoutNotify& notify) = 0;

    virtual void BeginMoves(int count) = 0;
    // Moves and sizes the child (z-order kept) and invalidates it whole.
    virtual void MoveChild(std::uint32_t id, const LayoutBox& rect) = 0;
    virtual void InvalidateBox(const LayoutBox& rect) = 0;
    virtual int EndMoves() = 0;
};
