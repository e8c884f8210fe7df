#pragma once
#include <cstdint>
#include <vector>

// A decoded picture: 8-bit RGB rows without padding, and its alpha plane when one was asked for
// and the picture has one. Empty (0 x 0) when the picture did not decode.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> alpha;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};
