/*
 * Gathers the addresses of the audio libraries' functions in one constant table and hands it out
 * through one exported C function.
 */
#include "media/audio_module/AudioModule.h"

namespace {

const AudioModuleApi kApi = {
    kAudioModuleApiVersion,
#define VI_AUDIO_FUNCTION_ENTRY(name) &::name,
    VI_AUDIO_FUNCTIONS(VI_AUDIO_FUNCTION_ENTRY)
#undef VI_AUDIO_FUNCTION_ENTRY
};

} // namespace

extern "C" __attribute__((visibility("default"))) const AudioModuleApi* vi_audio_module_api()
{
    return &kApi;
}
