#include "ui/shell/SkinPainter.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

void DrawSkinNineParts(wxDC& dc, const wxBitmap& skin, int width, int height, int splitX, int splitY, bool paintMiddle)
{
    if (!skin.IsOk())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(skin);
    const int skinW = skin.GetWidth();
    const int skinH = skin.GetHeight();
    const int rightW = skinW - splitX;
    const int bottomH = skinH - splitY;
    const int middleW = width - skinW;
    const int middleH = height - skinH;
    const int rightX = width - rightW;
    const int bottomY = height - bottomH;

    // When the area is smaller than the skin the far parts simply overlap the near ones.
    dc.Blit(0, 0, splitX, splitY, &source, 0, 0);
    dc.Blit(rightX, 0, rightW, splitY, &source, splitX, 0);
    dc.Blit(0, bottomY, splitX, bottomH, &source, 0, splitY);
    dc.Blit(rightX, bottomY, rightW, bottomH, &source, splitX, splitY);
    if (middleW > 0) {
        dc.StretchBlit(splitX, 0, middleW, splitY, &source, splitX, 0, 1, splitY);
        dc.StretchBlit(splitX, bottomY, middleW, bottomH, &source, splitX, splitY, 1, bottomH);
    }
    if (middleH > 0) {
        dc.StretchBlit(0, splitY, splitX, middleH, &source, 0, splitY, splitX, 1);
        dc.StretchBlit(rightX, splitY, rightW, middleH, &source, splitX, splitY, rightW, 1);
        if (paintMiddle && middleW > 0)
            dc.StretchBlit(splitX, splitY, middleW, middleH, &source, splitX, splitY, 1, 1);
    }
}
