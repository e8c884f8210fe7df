#include "photos/core/ThumbnailFit.h"

#include <gtest/gtest.h>

namespace {

TEST(ThumbnailFit, PlacesPicturesInTheBox)
{
    const struct {
        int w, h, boxW, boxH;
        ThumbnailPlacement expected;
    } cases[] = {
        {40, 30, 80, 60, {20, 15, 40, 30}},       // small: natural size, centred
        {200, 100, 80, 60, {0, 10, 80, 40}},      // wide landscape: full width
        {100, 300, 160, 120, {60, 0, 40, 120}},   // portrait: full height
        {1600, 1200, 160, 120, {0, 0, 160, 120}}, // same proportions
        {170, 150, 160, 120, {12, 0, 136, 120}},  // landscape too tall when full width
        {120, 120, 160, 120, {20, 0, 120, 120}},  // square as high as the box
        {159, 119, 160, 120, {0, 0, 159, 119}},   {1000, 10, 160, 120, {0, 59, 160, 1}},
        {0, 10, 160, 120, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const ThumbnailPlacement p = FitThumbnail(c.w, c.h, c.boxW, c.boxH);
        EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.expected.height) << c.w << "x" << c.h;
    }
}

} // namespace
