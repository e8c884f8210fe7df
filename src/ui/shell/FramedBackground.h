#pragma once

class wxWindow;

// Gives a page the framed background of the step pages: its background colour, then the bitmap
// drawn as a frame in nine parts around (200, 100), the middle keeping the fill. A bitmap that
// cannot be loaded leaves the plain fill.
void UseFramedBackground(wxWindow* window, int bitmapId);
