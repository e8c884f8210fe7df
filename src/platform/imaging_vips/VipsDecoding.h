/*
 * Declares the decoders that VipsModule.cpp places in its function table; callers recognise a
 * failed decode by its empty pixels.
 */
#pragma once
#include "platform/imaging_vips/DecodedPixels.h"

#include <cstddef>

// The decodings of VipsModuleApi (see there).
DecodedPixels DecodeFitted(const char* path, int maxSide);
DecodedPixels DecodeUpright(const char* path, int maxSide);
DecodedPixels DecodeUprightFromMemory(const void* data, std::size_t size, int maxSide);
DecodedPixels DecodeToWidth(const char* path, int width);
