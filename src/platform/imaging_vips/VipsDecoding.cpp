/*
 * Turns photo files or their bytes into packed 8-bit sRGB pixels at a reduced or chosen size.
 * libvips pipelines are lazy: most pixels are computed only when an image is written to memory, so
 * a read error can surface there rather than at opening. The two upright decoders share
 * ToRgbPixels and count references by hand through the C interface, while the other two use the
 * C++ interface, PixelsOf and exceptions. A failed decode comes back as an empty result, not as a
 * libvips exception.
 */
#include "platform/imaging_vips/VipsDecoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <vips/vips8>

using vips::VImage;

namespace {

// The image's pixels, computed once: a source opened for sequential reading cannot be read a
// second time with the operation cache off. Empty when the size is not width x height x bands.
std::vector<std::uint8_t> PixelsOf(const VImage& image)
{
    std::size_t size = 0;
    void* memory = image.write_to_memory(&size);
    std::vector<std::uint8_t> pixels;
    // The size is in bytes, so this match also requires one byte per band: 16-bit pixels would be
    // twice as long and give an empty result. Callers cast to UCHAR first.
    if (memory && size == std::size_t(image.width()) * image.height() * image.bands())
        pixels.assign(static_cast<std::uint8_t*>(memory), static_cast<std::uint8_t*>(memory) + size);
    g_free(memory);
    return pixels;
}

// Down to 8-bit sRGB with three bands; transparency is flattened onto white. Takes the image.
DecodedPixels ToRgbPixels(VipsImage* thumb)
{
    DecodedPixels result;
    VipsImage* current = thumb;
    // Drops the reference to the previous stage and takes over the new one, so current is the
    // single reference this function owns. When a step fails, current still holds the last good
    // stage, and the one unref at the end releases it.
    auto replace = [&current](VipsImage* next) {
        g_object_unref(current);
        current = next;
    };
    VipsImage* next = nullptr;
    bool ok = true;
    if (vips_image_hasalpha(current)) {
        VipsArrayDouble* white = vips_array_double_newv(1, 255.0);
        ok = vips_flatten(current, &next, "background", white, nullptr) == 0;
        vips_area_unref(VIPS_AREA(white));
        if (ok)
            replace(next);
    }
    if (ok) {
        ok = vips_colourspace(current, &next, VIPS_INTERPRETATION_sRGB, nullptr) == 0;
        if (ok)
            replace(next);
    }
    if (ok && current->BandFmt != VIPS_FORMAT_UCHAR) {
        ok = vips_cast_uchar(current, &next, nullptr) == 0;
        if (ok)
            replace(next);
    }
    // Bands past the third are cut because the copy below expects exactly width x height x 3
    // bytes.
    if (ok && current->Bands > 3) {
        ok = vips_extract_band(current, &next, 0, "n", 3, nullptr) == 0;
        if (ok)
            replace(next);
    }
    if (ok && current->Bands == 3) {
        size_t bytes = 0;
        // The whole pipeline runs here, so a source damaged further down may fail only now; null
        // then leaves result empty.
        void* pixels = vips_image_write_to_memory(current, &bytes);
        const size_t expected = static_cast<size_t>(current->Xsize) * current->Ysize * 3;
        if (pixels && bytes == expected) {
            result.width = current->Xsize;
            result.height = current->Ysize;
            result.rgb.resize(bytes);
            std::memcpy(result.rgb.data(), pixels, bytes);
        }
        g_free(pixels);
    }
    g_object_unref(current);
    vips_error_clear();
    return result;
}

} // namespace

DecodedPixels DecodeFitted(const char* path, int maxSide)
{
    DecodedPixels pixels;
    try {
        VImage image = VImage::thumbnail(
            path, maxSide,
            VImage::option()->set("height", maxSide)->set("size", VIPS_SIZE_DOWN)->set("no_rotate", true));
        if (image.interpretation() != VIPS_INTERPRETATION_sRGB)
            image = image.colourspace(VIPS_INTERPRETATION_sRGB);
        if (image.format() != VIPS_FORMAT_UCHAR)
            image = image.cast(VIPS_FORMAT_UCHAR);
        // With fewer than three bands, the first is repeated as red, green and blue, which
        // guarantees the three or four bands extracted below.
        if (image.bands() < 3)
            image = image.extract_band(0).bandjoin({image.extract_band(0), image.extract_band(0)});
        const bool hasAlpha = image.bands() >= 4;
        const std::vector<std::uint8_t> all =
            PixelsOf(image.extract_band(0, VImage::option()->set("n", hasAlpha ? 4 : 3)));
        if (all.empty())
            return pixels;
        const std::size_t count = std::size_t(image.width()) * image.height();
        if (hasAlpha) {
            pixels.rgb.resize(count * 3);
            pixels.alpha.resize(count);
            // Splits interleaved RGBA into two planes: for i = 1, bytes 4 to 6 go to rgb[3] to
            // rgb[5] and byte 7 to alpha[1].
            for (std::size_t i = 0; i < count; ++i) {
                std::memcpy(&pixels.rgb[i * 3], &all[i * 4], 3);
                pixels.alpha[i] = all[i * 4 + 3];
            }
        } else {
            pixels.rgb = all;
        }
        pixels.width = image.width();
        pixels.height = image.height();
    } catch (const vips::VError&) {
        vips_error_clear();
        return DecodedPixels{};
    }
    return pixels;
}

DecodedPixels DecodeUpright(const char* path, int maxSide)
{
    VipsImage* thumb = nullptr;
    // fail_on makes a damaged or truncated file an error; by default libvips would deliver the
    // part it could read.
    if (vips_thumbnail(path, &thumb, maxSide, "height", maxSide, "size", VIPS_SIZE_DOWN, "no_rotate", FALSE, "fail_on",
                       VIPS_FAIL_ON_ERROR, nullptr) != 0) {
        vips_error_clear();
        return {};
    }
    return ToRgbPixels(thumb);
}

// The bytes must stay valid until this returns, since ToRgbPixels may still be reading them
// through the pipeline; the result is a separate copy.
DecodedPixels DecodeUprightFromMemory(const void* data, std::size_t size, int maxSide)
{
    VipsImage* thumb = nullptr;
    if (vips_thumbnail_buffer(const_cast<void*>(data), size, &thumb, maxSide, "height", maxSide, "size", VIPS_SIZE_DOWN,
                              "no_rotate", FALSE, "fail_on", VIPS_FAIL_ON_ERROR, nullptr) != 0) {
        vips_error_clear();
        return {};
    }
    return ToRgbPixels(thumb);
}

DecodedPixels DecodeToWidth(const char* path, int width)
{
    try {
        VImage image = VImage::new_from_file(path, VImage::option()->set("access", "sequential"));
        if (image.width() <= 0)
            return {};
        // Multiplied as long long so that large sizes do not overflow, and rounded down: 1000 x
        // 667 at width 100 gives 66. A 5000 x 10 strip would give 0, hence the minimum of 1.
        const int height =
            std::max(1, static_cast<int>(static_cast<long long>(image.height()) * width / image.width()));
        // The vertical scale comes from the rounded height, so it can differ slightly from the
        // horizontal one: 66 / 667 against 0.1. Nothing limits either to 1, so a narrower source
        // is enlarged.
        const double hscale = double(width) / image.width(), vscale = double(height) / image.height();
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
        if (image.bands() > 3)
            image = image.flatten(VImage::option()->set("background", std::vector<double>{255, 255, 255}));
        if (image.bands() == 1)
            image = image.bandjoin({image, image});
        image = image.resize(hscale, VImage::option()->set("vscale", vscale)).cast(VIPS_FORMAT_UCHAR);
        DecodedPixels pixels;
        pixels.rgb = PixelsOf(image);
        if (image.bands() != 3 || pixels.rgb.empty())
            return {};
        pixels.width = image.width();
        pixels.height = image.height();
        return pixels;
    } catch (const vips::VError&) {
        vips_error_clear();
        return {};
    }
}
