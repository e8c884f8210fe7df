#include "platform/imaging_vips/PhotoJpeg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include <vips/vips8>

using vips::VImage;

namespace {

std::vector<double> ColorrefToRgb(std::uint32_t color)
{
    return {double(color & 0xFF), double((color >> 8) & 0xFF), double((color >> 16) & 0xFF)};
}

bool IsRightAngle(double degrees)
{
    return std::fmod(degrees, 90.0) == 0.0;
}

// Size of a w x h picture turned by a clockwise angle.
void TurnedSize(double w, double h, double degrees, double& tw, double& th)
{
    if (IsRightAngle(degrees)) {
        bool sideways = degrees == 90.0 || degrees == 270.0;
        tw = sideways ? h : w;
        th = sideways ? w : h;
        return;
    }
    double radians = degrees * M_PI / 180.0;
    double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    tw = w * c + h * s;
    th = w * s + h * c;
}

// Exactly w x h: cut evenly from both sides when larger, repeat the edges when smaller (only
// rounding ever makes it smaller, by a pixel or two).
VImage ToExactSize(VImage image, int w, int h)
{
    if (image.width() > w || image.height() > h) {
        int cw = std::min(image.width(), w), ch = std::min(image.height(), h);
        image = image.extract_area((image.width() - cw) / 2, (image.height() - ch) / 2, cw, ch);
    }
    if (image.width() < w || image.height() < h) {
        image = image.embed((w - image.width()) / 2, (h - image.height()) / 2, w, h,
                            VImage::option()->set("extend", VIPS_EXTEND_COPY));
    }
    return image;
}

// JPEG decodes at 1/2, 1/4 or 1/8 size almost for free; keep at least twice the target size so
// the final resample still has detail to work with.
int JpegShrinkFactor(double reduction)
{
    if (reduction >= 16)
        return 8;
    if (reduction >= 8)
        return 4;
    if (reduction >= 4)
        return 2;
    return 1;
}

bool IsJpegFile(const std::string& path)
{
    const char* loader = vips_foreign_find_load(path.c_str());
    return loader && std::string_view(loader) == "VipsForeignLoadJpegFile";
}

// True when a JPEG file's image data runs to its end-of-image marker. Inside the compressed data
// every 0xFF byte is followed by 0x00 or a restart code, so the first FF D9 after the first
// start of scan is the end marker (an EXIF thumbnail's own marker comes before it).
bool JpegDataIsComplete(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = in ? std::streamoff(in.tellg()) : -1;
    if (fileSize < 4)
        return false;
    std::vector<char> bytes(static_cast<std::size_t>(fileSize));
    in.seekg(0);
    if (!in.read(bytes.data(), fileSize))
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // Walk the marker segments to the first start of scan.
    std::size_t pos = 2;
    for (;;) {
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos + 2 >= size)
            return false;
        const unsigned char marker = data[pos];
        const std::size_t length = (std::size_t(data[pos + 1]) << 8) | data[pos + 2];
        if (marker == 0xDA) {
            pos += 1 + length;
            break;
        }
        if (marker == 0xD9 || length < 2)
            return false;
        pos += 1 + length;
    }
    while (pos + 1 < size) {
        const void* found = std::memchr(data + pos, 0xFF, size - 1 - pos);
        if (!found)
            return false;
        pos = std::size_t(static_cast<const unsigned char*>(found) - data);
        if (data[pos + 1] == 0xD9)
            return true;
        ++pos;
    }
    return false;
}

// The whole source picture at exactly w x h, unturned (the job's turn replaces any EXIF one). A
// truncated JPEG is refused before decoding: libvips reports one only now and then, otherwise
// filling the missing part with grey.
VImage LoadScaled(const std::string& path, const VImage& header, int w, int h)
{
    const bool jpeg = IsJpegFile(path);
    if (jpeg && !JpegDataIsComplete(path))
        throw vips::VError("truncated JPEG file");
    // The options are owned by the call they are handed to, so they are made just before it.
    vips::VOption* options =
        VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (jpeg) {
        double reduction = std::min(double(header.width()) / w, double(header.height()) / h);
        options->set("shrink", JpegShrinkFactor(reduction));
    }
    VImage image = VImage::new_from_file(path.c_str(), options);
    if (image.width() == w && image.height() == h)
        return image;
    return image.resize(double(w) / image.width(), VImage::option()->set("vscale", double(h) / image.height()));
}

VImage ToEightBitRgb(VImage image, const std::vector<double>& background)
{
    if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.format() != VIPS_FORMAT_UCHAR)
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    if (image.has_alpha())
        image = image.flatten(VImage::option()->set("background", background));
    if (image.bands() > 3)
        image = image.extract_band(0, VImage::option()->set("n", 3));
    if (image.format() != VIPS_FORMAT_UCHAR)
        image = image.cast(VIPS_FORMAT_UCHAR);
    return image;
}

VImage Turn(VImage image, double degrees, const std::vector<double>& background)
{
    if (degrees == 90.0)
        return image.rot90();
    if (degrees == 180.0)
        return image.rot180();
    if (degrees == 270.0)
        return image.rot270();
    if (degrees == 0.0)
        return image;
    // A positive vips angle turns clockwise as the picture is seen (y grows downwards).
    return image.rotate(degrees, VImage::option()->set("background", background));
}

VImage AdjustTones(VImage image, int brightness, int contrast)
{
    brightness = std::clamp(brightness, -100, 100);
    contrast = std::clamp(contrast, -100, 100);
    if (brightness == 0 && contrast == 0)
        return image;
    // Contrast stretches around mid-grey; brightness shifts by up to the full range.
    double gain = (100.0 + contrast) / 100.0;
    double offset = 128.0 * (1.0 - gain) + 2.55 * brightness;
    return image.linear(gain, offset).cast(VIPS_FORMAT_UCHAR);
}

} // namespace

bool RenderPhotoJpeg(const PhotoRenderJob& job, std::vector<std::uint8_t>* jpeg)
{
    const int width = job.width, height = job.height;
    const bool fill = job.scaling == RenderScaling::Fill;
    const std::vector<double> background = ColorrefToRgb(job.background);
    try {
        // The header alone gives the size; no pixels are decoded here.
        VImage header = VImage::new_from_file(job.source.c_str());
        double turnedW = 0, turnedH = 0;
        TurnedSize(header.width(), header.height(), job.turn, turnedW, turnedH);
        double cropW = turnedW * (job.cropRight - job.cropLeft);
        double cropH = turnedH * (job.cropBottom - job.cropTop);
        if (cropW <= 0 || cropH <= 0)
            return false;

        double scale = fill ? std::max(width / cropW, height / cropH) : std::min(width / cropW, height / cropH);
        // Filling rounds up so the scaled picture never falls short of the box.
        auto scaled = [&](double side) {
            double v = side * scale;
            v = fill ? std::ceil(v - 1e-9) : std::round(v);
            return int(std::clamp(v, 1.0, double(10000000)));
        };
        int loadW = scaled(header.width()), loadH = scaled(header.height());

        VImage image = LoadScaled(job.source, header, loadW, loadH);
        image = ToEightBitRgb(image, background);
        image = Turn(image, job.turn, background);

        int left = int(std::lround(job.cropLeft * image.width()));
        int top = int(std::lround(job.cropTop * image.height()));
        int right = int(std::lround(job.cropRight * image.width()));
        int bottom = int(std::lround(job.cropBottom * image.height()));
        right = std::clamp(right, left + 1, image.width());
        bottom = std::clamp(bottom, top + 1, image.height());
        left = std::min(left, right - 1);
        top = std::min(top, bottom - 1);
        if (left > 0 || top > 0 || right < image.width() || bottom < image.height())
            image = image.extract_area(left, top, right - left, bottom - top);

        image = AdjustTones(image, job.brightness, job.contrast);

        if (fill) {
            image = ToExactSize(image, width, height);
        } else {
            int fitW = std::clamp(int(std::lround(cropW * scale)), 1, width);
            int fitH = std::clamp(int(std::lround(cropH * scale)), 1, height);
            image = ToExactSize(image, fitW, fitH);
            if (job.scaling == RenderScaling::Fit && (fitW != width || fitH != height)) {
                image =
                    image.embed((width - fitW) / 2, (height - fitH) / 2, width, height,
                                VImage::option()->set("extend", VIPS_EXTEND_BACKGROUND)->set("background", background));
            }
        }

        VipsBlob* blob =
            image.jpegsave_buffer(VImage::option()->set("Q", job.quality)->set("strip", true)->set("interlace", false));
        std::size_t size = 0;
        const auto* data = static_cast<const std::uint8_t*>(vips_blob_get(blob, &size));
        const bool made = data && size > 0;
        if (made)
            jpeg->assign(data, data + size);
        vips_area_unref(VIPS_AREA(blob));
        return made;
    } catch (const vips::VError&) {
        vips_error_clear();
        return false;
    }
}
