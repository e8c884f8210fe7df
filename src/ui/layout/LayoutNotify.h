#pragma once
#include <cstdint>

// Sizes of one layout entry: the containing group's extent (filled in before a size query), and
// the entry's desired, minimum and maximum size.
struct LayoutSizeInfo {
    int availWidth = 0;
    int availHeight = 0;
    int desiredWidth = 0;
    int desiredHeight = 0;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

enum LayoutNotifyCode : std::int32_t {
    LAYOUT_SIZE_QUERY = 1,
    LAYOUT_SPLITTER_MOVED = 2,
};

// The record of a layout message ("WM_WINMGR"): a size query about a control, or a splitter's move.
struct LayoutNotify {
    void* window = nullptr; // always null
    std::uint32_t id = 0;
    std::int32_t code = 0;
    union {
        LayoutSizeInfo sizeInfo;
        struct {
            int dx;
            int dy;
            int unused[6];
        } move;
    };

    LayoutNotify() : sizeInfo() {}
};

// The number of the layout message, the same for every sender and receiver.
unsigned RegisterLayoutMessage();

// A window that takes part in layout answers the layout message here (the page about its
// entries, a control about itself). Returns non-zero when it handled the message.
class LayoutMessageHandler {
public:
    virtual ~LayoutMessageHandler() = default;
    virtual long OnLayoutMessage(std::uintptr_t wParam, LayoutNotify& notify) = 0;
};
