/*
 * Gathers the module's functions into one constant table and exports its address.
 */
#include "platform/imaging_vips/VipsModule.h"

#include "platform/imaging_vips/PhotoJpeg.h"
#include "platform/imaging_vips/VipsDecoding.h"
#include "platform/imaging_vips/VipsStart.h"

namespace {

// Entries are positional: several decoders share a signature, so swapping them would still
// compile.
const VipsModuleApi kApi = {kVipsModuleApiVersion,   StartVips,    RenderPhotoJpeg, DecodeFitted, DecodeUpright,
                            DecodeUprightFromMemory, DecodeToWidth};

} // namespace

extern "C" __attribute__((visibility("default"))) const VipsModuleApi* vi_imaging_vips_api()
{
    return &kApi;
}
