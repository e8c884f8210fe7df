#pragma once

class wxBitmap;
class wxDC;

// Paints a skin bitmap over a width x height area in nine parts: the corners are copied, the
// top and bottom bands are stretched from the single column at x = splitX, the side bands from
// the single row at y = splitY. The middle is painted only when paintMiddle is set (stretched
// from the pixel at (splitX, splitY)).
void DrawSkinNineParts(wxDC& dc, const wxBitmap& skin, int width, int height, int splitX, int splitY, bool paintMiddle);
