#pragma once
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <array>
#include <functional>

class CCardGridCtrl;

// How a list drag runs: which list the items come from, whether that list shows drop highlights
// itself, and where the drag picture comes from.
struct ListDragConfig {
    // Draws the drag picture of the source list's selected items and writes its top-left corner
    // in source-list coordinates; an invalid bitmap means no picture. Green (0, 255, 0) pixels
    // are transparent.
    using PictureCallback = std::function<wxBitmap(const ListDragConfig& config, wxPoint& topLeft)>;

    int enabled = 0;                 // the helper works only when this is 1
    CCardGridCtrl* list = nullptr;   // the owner's list (informational)
    CCardGridCtrl* source = nullptr; // the list dragged from
    int sourceHighlights = 0;        // non-zero: items of the source list may be drop-highlighted
    PictureCallback picture;
    std::array<int, 4> extra{}; // kept for the owner
};
