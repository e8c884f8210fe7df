/*
 * Computes the size and centred place of a thumbnail in its box. The longer side of the picture is
 * fitted first, and if the other side then sticks out, that one is fitted instead. Sizes that are
 * not positive give an all-zero placement.
 */
#include "photos/core/ThumbnailFit.h"

ThumbnailPlacement FitThumbnail(int width, int height, int boxWidth, int boxHeight)
{
    ThumbnailPlacement place;
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return place;
    if (width < boxWidth && height < boxHeight) {
        place.width = width;
        place.height = height;
    } else if (height < width) {
        // 400 x 300 in a 120 x 80 box: the height would be 90, so the height is set to 80 and the
        // width to 106, with x = 7 and y = 0.
        const int scaledHeight = static_cast<int>(static_cast<double>(height) / width * boxWidth);
        if (scaledHeight > boxHeight) {
            place.width = static_cast<int>(static_cast<long long>(width) * boxHeight / height);
            place.height = boxHeight;
        } else {
            place.width = boxWidth;
            place.height = scaledHeight;
        }
    } else {
        const int scaledWidth = static_cast<int>(static_cast<double>(width) / height * boxHeight);
        if (scaledWidth > boxWidth) {
            place.width = boxWidth;
            place.height = static_cast<int>(static_cast<long long>(height) * boxWidth / width);
        } else {
            place.width = scaledWidth;
            place.height = boxHeight;
        }
    }
    place.x = (boxWidth - place.width) / 2;
    place.y = (boxHeight - place.height) / 2;
    return place;
}
