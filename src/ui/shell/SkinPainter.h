#pragma once

class CPaintablePicture;
class wxBitmap;
class wxDC;

// Paints a skin bitmap over a width x height area in nine parts: the corners are copied, the
// top and bottom bands are stretched from the single column at x = splitX, the side bands from
// the single row at y = splitY. The middle is painted only when paintMiddle is set (stretched
// from the pixel at (splitX, splitY)).
void DrawSkinNineParts(wxDC& dc, const wxBitmap& skin, int width, int height, int splitX, int splitY, bool paintMiddle);
// The same from a picture kept ready for painting (nothing where dc cannot paint it).
void DrawSkinNineParts(wxDC& dc, const CPaintablePicture& skin, int width, int height, int splitX, int splitY,
                       bool paintMiddle);
