#include "platform/imaging/PhotoRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

#include "platform/imaging/ImageObj.h"
#include "platform/imaging/RenderCache.h"
#include "platform/imaging/VipsModuleLoader.h"

namespace {

// JPEG cannot hold more than 65535 pixels a side.
constexpr int kMaxSide = 65535;

// Clockwise degrees folded into [0, 360).
double NormalizeAngle(double degrees)
{
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0)
        folded += 360.0;
    // Angles within a hair of a right angle count as that angle, so 89.9999999 stays lossless.
    double nearest = std::round(folded / 90.0) * 90.0;
    if (std::fabs(folded - nearest) < 1e-6)
        folded = nearest;
    return folded >= 360.0 ? 0.0 : folded;
}

double Clamp01(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

RenderScaling ScalingOf(int scaleMode)
{
    switch (scaleMode) {
    case kScaleFill: return RenderScaling::Fill;
    case kScaleKeepAspect: return RenderScaling::KeepAspect;
    default: return RenderScaling::Fit;
    }
}

// Crop fractions made safe: inside the picture and at least a pixel's worth wide.
void SetSafeCrop(const PhotoEditData& edit, PhotoRenderJob& job)
{
    job.cropLeft = Clamp01(edit.crop_left);
    job.cropTop = Clamp01(edit.crop_top);
    job.cropRight = Clamp01(edit.crop_right);
    job.cropBottom = Clamp01(edit.crop_bottom);
    if (job.cropRight <= job.cropLeft) {
        job.cropLeft = 0;
        job.cropRight = 1;
    }
    if (job.cropBottom <= job.cropTop) {
        job.cropTop = 0;
        job.cropBottom = 1;
    }
}

// Everything that decides the render's bytes: the photo file as it is now (its identity, size and
// modification time) and every setting of the job. Doubles go in exactly, as hexadecimal.
std::string KeyOf(const PhotoRenderJob& job, const struct stat& source)
{
    char settings[512];
    std::snprintf(settings, sizeof settings,
                  "|%llu|%llu|%lld|%lld.%09ld|%d|%d|%d|%d|%a|%a|%a|%a|%a|%d|%d|%08x",
                  static_cast<unsigned long long>(source.st_dev), static_cast<unsigned long long>(source.st_ino),
                  static_cast<long long>(source.st_size), static_cast<long long>(source.st_mtim.tv_sec),
                  static_cast<long>(source.st_mtim.tv_nsec), job.width, job.height, job.quality,
                  static_cast<int>(job.scaling), job.turn, job.cropLeft, job.cropTop, job.cropRight, job.cropBottom,
                  job.brightness, job.contrast, static_cast<unsigned>(job.background));
    return "photo-render-1|" + job.source + settings;
}

} // namespace

bool RenderPhotoToJpeg(const _PHOTO_LIST_NODE& node, const std::string& path, int width, int height, int quality,
                       int scaleMode, std::uint32_t backgroundColor)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || path.empty() || node.path.empty())
        return false;
    // Only plain files: opening a FIFO to sniff its type would block the render.
    struct stat status;
    if (::stat(node.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    PhotoRenderJob job;
    job.source = node.path;
    job.width = width;
    job.height = height;
    job.quality = std::clamp(quality, 1, 100);
    job.scaling = ScalingOf(scaleMode);
    job.turn = NormalizeAngle(double(node.rotate_angle) + (std::isfinite(node.edit.rotation) ? node.edit.rotation : 0));
    SetSafeCrop(node.edit, job);
    job.brightness = std::clamp(node.edit.brightness, -100, 100);
    job.contrast = std::clamp(node.edit.contrast, -100, 100);
    job.background = backgroundColor;

    return CRenderCache::Produce(KeyOf(job, status), path, [&job](std::vector<std::uint8_t>& jpeg) {
        const VipsModuleApi* vips = StartedVipsModule();
        return vips && vips->renderJpeg(job, &jpeg);
    });
}
