#pragma once
#include "platform/imaging_vips/DecodedPixels.h"

#include <cstddef>
#include <string>

// Picture files decoded by libvips, for thumbnails and previews. Each gives empty pixels when the
// file does not decode or libvips did not start.

// Shrunk to fit maxSide x maxSide (never enlarged), as stored (no EXIF turn), with its alpha
// plane when it has one.
DecodedPixels DecodePictureFitted(const std::string& path, int maxSide);
// Shrunk to fit maxSide x maxSide (never enlarged), turned upright as its EXIF orientation says,
// transparency flattened onto white; from a file, or from a file's bytes.
DecodedPixels DecodePictureUpright(const std::string& path, int maxSide);
DecodedPixels DecodePictureUpright(const void* data, std::size_t size, int maxSide);
// Scaled to width pixels wide and in proportion high (at least one), transparency flattened onto
// white.
DecodedPixels DecodePictureToWidth(const std::string& path, int width);
