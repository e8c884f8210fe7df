#pragma once
#include "platform/imaging_vips/DecodedPixels.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a photo is fitted into the output box.
enum class RenderScaling { Fit, Fill, KeepAspect };

// One photo to render to JPEG, its values already made safe by the caller: turn folded into
// [0, 360), crop fractions inside the picture with right > left and bottom > top, quality 1-100,
// a box of 1-65535 pixels a side.
struct PhotoRenderJob {
    std::string source;
    int width = 0;
    int height = 0;
    int quality = 0;
    RenderScaling scaling = RenderScaling::Fit;
    double turn = 0; // clockwise degrees
    double cropLeft = 0, cropTop = 0, cropRight = 1, cropBottom = 1;
    int brightness = 0;           // -100..100
    int contrast = 0;             // -100..100
    std::uint32_t background = 0; // 0x00BBGGRR
};

// What the imaging library asks of libvips, from a module loaded at run time. The module exports
// one C function, named by kVipsModuleEntry, that returns this table; both are built together, so
// the version only catches a stale module file. Every function but start needs start to have
// succeeded, and all of them may then be called on several threads at once.
struct VipsModuleApi {
    int version;
    // Starts libvips; called once. Its vector code stays on only when vectorCodeSafe says the
    // loaded liborc (its version, null without one) may be used on several threads at once.
    bool (*start)(bool (*vectorCodeSafe)(const char* orcVersion));
    // The photo as a JPEG file's bytes; false when it does not decode.
    bool (*renderJpeg)(const PhotoRenderJob& job, std::vector<std::uint8_t>* jpeg);
    // Shrunk to fit maxSide x maxSide (never enlarged), as stored (no EXIF turn); alpha kept.
    DecodedPixels (*decodeFitted)(const char* path, int maxSide);
    // Shrunk to fit maxSide x maxSide (never enlarged), turned upright as its EXIF orientation
    // says, transparency flattened onto white; from a file or from a file's bytes.
    DecodedPixels (*decodeUpright)(const char* path, int maxSide);
    DecodedPixels (*decodeUprightFromMemory)(const void* data, std::size_t size, int maxSide);
    // Scaled to width pixels wide and in proportion high, transparency flattened onto white.
    DecodedPixels (*decodeToWidth)(const char* path, int width);
};

inline constexpr int kVipsModuleApiVersion = 1;
inline constexpr const char* kVipsModuleEntry = "vi_imaging_vips_api";
// The module's file name; it lies beside the program.
inline constexpr const char* kVipsModuleFile = "libimaging_vips.so";
