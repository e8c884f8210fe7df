#pragma once

// Where a picture of width x height goes in a box of boxWidth x boxHeight: shrunk to fit with its
// proportions kept and centred; a picture smaller than the box in both directions keeps its size.
struct ExplorerFitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

ExplorerFitRect FitExplorerThumbnail(int width, int height, int boxWidth, int boxHeight);
