// The photo-edit sidecar as read from any file: never a crash, every edit it leaves on a photo is
// one the editor could have made, and what is saved again reads back as the same edits.
#include "platform/imaging/ImageObj.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsSound(const PhotoEditData& edit)
{
    return edit.crop_left >= 0 && edit.crop_left < edit.crop_right && edit.crop_right <= 1 && edit.crop_top >= 0 &&
           edit.crop_top < edit.crop_bottom && edit.crop_bottom <= 1 && std::isfinite(edit.rotation) &&
           std::fabs(edit.rotation) < 360 && edit.brightness >= -100 && edit.brightness <= 100 &&
           edit.contrast >= -100 && edit.contrast <= 100;
}

void AddPhotos(CImageObj& photos)
{
    for (const char* path : {"/photos/a.jpg", "/photos/b.jpg", "/photos/a.jpg", "/photos/\xff.jpg"}) {
        auto node = std::make_unique<_PHOTO_LIST_NODE>();
        node->path = path;
        photos.AddTail(std::move(node));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CImageObj photos;
    AddPhotos(photos);
    if (photos.LoadFromXMLText(std::string(reinterpret_cast<const char*>(data), size)) < 0)
        return 0;
    for (const PhotoNodePtr& node : photos.GetProjectPtrList()) {
        if (!IsSound(node->edit))
            std::abort();
    }
    CImageObj again;
    AddPhotos(again);
    if (again.LoadFromXMLText(photos.SaveToXMLText()) < 0)
        std::abort();
    auto left = photos.GetProjectPtrList().begin();
    for (const PhotoNodePtr& node : again.GetProjectPtrList()) {
        if (!(node->edit == (*left++)->edit))
            std::abort();
    }
    return 0;
}
