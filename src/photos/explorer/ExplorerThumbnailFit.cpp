/*
 * Fits a picture into a box and centres it, returning an empty rectangle for sizes that are not
 * positive. Landscape pictures try the full box width first, others the full height, and each
 * falls back to the other side when the result is too large.
 */
#include "photos/explorer/ExplorerThumbnailFit.h"

ExplorerFitRect FitExplorerThumbnail(int w, int h, int W, int H)
{
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {};
    if (w < W && h < H)
        return {(W - w) / 2, (H - h) / 2, w, h};
    // Products in 64 bits: photos can be large enough to overflow an int.
    const auto scaled = [](int a, int b, int c) { return static_cast<int>(static_cast<long long>(a) * b / c); };
    if (w > h) {
        const int fitHeight = scaled(h, W, w);
        // 400 x 300 in a 100 x 60 box: the height would be 75, so the width becomes 60 * 400 / 300
        // = 80 and the rectangle is {10, 0, 80, 60}.
        if (fitHeight > H) {
            const int fitWidth = scaled(H, w, h);
            return {(W - fitWidth) / 2, 0, fitWidth, H};
        }
        return {0, (H - fitHeight) / 2, W, fitHeight};
    }
    const int fitWidth = scaled(w, H, h);
    if (fitWidth > W) {
        const int fitHeight = scaled(W, h, w);
        return {0, (H - fitHeight) / 2, W, fitHeight};
    }
    return {(W - fitWidth) / 2, 0, fitWidth, H};
}
