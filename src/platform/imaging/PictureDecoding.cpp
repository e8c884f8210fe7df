/*
 * Forwards each decode through the function table of the image library's module, which the first
 * request with usable arguments loads and starts if nothing has yet.
 */
#include "platform/imaging/PictureDecoding.h"

#include "platform/imaging/VipsModuleLoader.h"

DecodedPixels DecodePictureFitted(const std::string& path, int maxSide)
{
    // A maxSide of 0 or less yields empty pixels without starting libvips.
    const VipsModuleApi* vips = maxSide > 0 ? StartedVipsModule() : nullptr;
    return vips ? vips->decodeFitted(path.c_str(), maxSide) : DecodedPixels{};
}

DecodedPixels DecodePictureUpright(const std::string& path, int maxSide)
{
    const VipsModuleApi* vips = maxSide > 0 ? StartedVipsModule() : nullptr;
    return vips ? vips->decodeUpright(path.c_str(), maxSide) : DecodedPixels{};
}

DecodedPixels DecodePictureUpright(const void* data, std::size_t size, int maxSide)
{
    // The conditional binds looser than &&, so null data or zero bytes also skip the start.
    const VipsModuleApi* vips = data && size > 0 && maxSide > 0 ? StartedVipsModule() : nullptr;
    return vips ? vips->decodeUprightFromMemory(data, size, maxSide) : DecodedPixels{};
}

DecodedPixels DecodePictureToWidth(const std::string& path, int width)
{
    const VipsModuleApi* vips = width > 0 ? StartedVipsModule() : nullptr;
    return vips ? vips->decodeToWidth(path.c_str(), width) : DecodedPixels{};
}
