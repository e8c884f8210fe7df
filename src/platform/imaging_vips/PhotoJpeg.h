#pragma once
#include "platform/imaging_vips/VipsModule.h"

#include <cstdint>
#include <vector>

// Renders a photo to a JPEG file's bytes; false when it does not decode, including a truncated
// JPEG source.
bool RenderPhotoJpeg(const PhotoRenderJob& job, std::vector<std::uint8_t>* jpeg);
