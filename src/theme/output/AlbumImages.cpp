/*
 * Builds the picture file names and renders one photo into its slide and thumbnail. Problems come
 * back as text rather than being reported here, so a worker thread can call it and leave the
 * reporting to its owner.
 */
#include "theme/output/AlbumImages.h"

#include <cstdio>

#include "theme/model/TemplatePaths.h"
#include "platform/imaging/ImageObj.h"

namespace {

// prefix + n in four digits + ".jpg".
std::string Numbered(const char* prefix, int n)
{
    char digits[16];
    // Four digits is the least width: n 0 arrives here as 1 and gives p_0001.jpg, while 10000
    // keeps all five digits.
    std::snprintf(digits, sizeof digits, "%04d", n);
    return prefix + std::string(digits) + ".jpg";
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

} // namespace

std::string AlbumSlideName(int n)
{
    return Numbered("slides/p_", n + 1);
}

std::string AlbumThumbName(int n)
{
    return Numbered("thumbs/t_", n + 1);
}

std::string RenderAlbumImages(const AlbumImagePlan& plan, const _PHOTO_LIST_NODE& photo, int n)
{
    const std::string slide = plan.folder + AlbumSlideName(n);
    const std::string thumb = plan.folder + AlbumThumbName(n);
    std::string failed;
    // A failed slide skips the thumbnail, so the message names the first file that failed.
    if (plan.slides && CImageObj::SaveNodeToFile(photo, slide, plan.slideWidth, plan.slideHeight, plan.quality,
                                                 plan.slideScale, plan.slideColor) < 0)
        failed = slide;
    else if (plan.thumbs && CImageObj::SaveNodeToFile(photo, thumb, plan.thumbWidth, plan.thumbHeight, plan.quality,
                                                      plan.thumbScale, plan.thumbColor) < 0)
        failed = thumb;
    if (failed.empty())
        return {};
    return "Cannot make " + Quoted(failed) + " from the photo " + Quoted(photo.path) + ": " +
           (IsRegularFile(photo.path) ? "the photo cannot be read as a picture, or the file cannot be written."
                                      : "the photo is missing.");
}
