#pragma once

// Where a picture of width x height goes inside a box of boxWidth x boxHeight: pictures smaller
// than the box both ways keep their size, larger ones are scaled down to fit with their
// proportions; the result is centred. Sizes are truncated toward zero.
struct ThumbnailPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

ThumbnailPlacement FitThumbnail(int width, int height, int boxWidth, int boxHeight);
