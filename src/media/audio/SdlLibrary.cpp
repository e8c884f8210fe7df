#include "media/audio/SdlLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    return function != nullptr;
}

const SdlLibrary* Load()
{
    // SDL 2's library by its soname; kept open for the rest of the run.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    static SdlLibrary library;
    const bool found = Find(sdl, "SDL_InitSubSystem", library.SDL_InitSubSystem) &&
                       Find(sdl, "SDL_QuitSubSystem", library.SDL_QuitSubSystem) &&
                       Find(sdl, "SDL_OpenAudioDevice", library.SDL_OpenAudioDevice) &&
                       Find(sdl, "SDL_CloseAudioDevice", library.SDL_CloseAudioDevice) &&
                       Find(sdl, "SDL_PauseAudioDevice", library.SDL_PauseAudioDevice) &&
                       Find(sdl, "SDL_LockAudioDevice", library.SDL_LockAudioDevice) &&
                       Find(sdl, "SDL_UnlockAudioDevice", library.SDL_UnlockAudioDevice);
    return found ? &library : nullptr;
}

} // namespace

const SdlLibrary* SdlLibrary::Get()
{
    static const SdlLibrary* library = Load();
    return library;
}
