/*
 * Cuts a skin into rectangles and paints them over an area of another size with the corners
 * unscaled. NineParts does the geometry and returns pairs of target and source; the two public
 * overloads differ in how they paint a pair, through a memory DC or through CPaintablePicture.
 * Nothing is kept between calls.
 */
#include "ui/shell/SkinPainter.h"

#include "platform/wx/PaintablePicture.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <vector>

namespace {

struct SkinPart {
    wxRect target;
    wxRect source;
};

// The split point must lie inside the skin, because column splitX and row splitY are also the
// stretch sources. For a 100 x 60 skin split at (40, 20) and a 300 x 200 area, the right part is
// 60 wide at x = 240, the bottom part 40 high at y = 160, and the middle 200 x 140.
std::vector<SkinPart> NineParts(const wxSize& skin, int width, int height, int splitX, int splitY, bool paintMiddle)
{
    const int rightW = skin.x - splitX;
    const int bottomH = skin.y - splitY;
    const int middleW = width - skin.x;
    const int middleH = height - skin.y;
    const int rightX = width - rightW;
    const int bottomY = height - bottomH;

    // When the area is smaller than the skin the far parts simply overlap the near ones.
    std::vector<SkinPart> parts = {
        {{0, 0, splitX, splitY}, {0, 0, splitX, splitY}},
        {{rightX, 0, rightW, splitY}, {splitX, 0, rightW, splitY}},
        {{0, bottomY, splitX, bottomH}, {0, splitY, splitX, bottomH}},
        {{rightX, bottomY, rightW, bottomH}, {splitX, splitY, rightW, bottomH}},
    };
    // Zero means the corners already meet, and a negative width means they overlap; neither may
    // become a rectangle.
    if (middleW > 0) {
        parts.push_back({{splitX, 0, middleW, splitY}, {splitX, 0, 1, splitY}});
        parts.push_back({{splitX, bottomY, middleW, bottomH}, {splitX, splitY, 1, bottomH}});
    }
    if (middleH > 0) {
        parts.push_back({{0, splitY, splitX, middleH}, {0, splitY, splitX, 1}});
        parts.push_back({{rightX, splitY, rightW, middleH}, {splitX, splitY, rightW, 1}});
        if (paintMiddle && middleW > 0)
            parts.push_back({{splitX, splitY, middleW, middleH}, {splitX, splitY, 1, 1}});
    }
    return parts;
}

} // namespace

void DrawSkinNineParts(wxDC& dc, const wxBitmap& skin, int width, int height, int splitX, int splitY, bool paintMiddle)
{
    if (!skin.IsOk())
        return;
    wxMemoryDC source;
    // Selecting as source accepts a const bitmap, which SelectObject does not.
    source.SelectObjectAsSource(skin);
    for (const SkinPart& part : NineParts(skin.GetSize(), width, height, splitX, splitY, paintMiddle)) {
        const wxRect& to = part.target;
        const wxRect& from = part.source;
        // True for the corners, and for a band whose gap is just one pixel.
        if (to.GetSize() == from.GetSize())
            dc.Blit(to.GetPosition(), to.GetSize(), &source, from.GetPosition());
        else
            dc.StretchBlit(to.GetPosition(), to.GetSize(), &source, from.GetPosition(), from.GetSize());
    }
}

void DrawSkinNineParts(wxDC& dc, const CPaintablePicture& skin, int width, int height, int splitX, int splitY,
                       bool paintMiddle)
{
    if (!skin.IsOk())
        return;
    // The first false from Draw ends the painting, so the remaining parts are not tried on the
    // same dc.
    for (const SkinPart& part : NineParts(skin.GetSize(), width, height, splitX, splitY, paintMiddle))
        if (!skin.Draw(dc, part.target, part.source))
            return;
}
