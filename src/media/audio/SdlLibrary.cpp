/*
 * Finds SDL's audio functions at run time and hands out one shared table of them, or null when the
 * lookup failed.
 */
#include "media/audio/SdlLibrary.h"
#include "platform/core/LoadedSymbol.h"

#include <dlfcn.h>

namespace {

const SdlLibrary* Load()
{
    // SDL 2's library by its soname; kept open for the rest of the run.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    static SdlLibrary library;
    // The chain stops at the first symbol not found, and the half-filled table is then never
    // handed out.
    const bool found = FindSymbol(sdl, "SDL_InitSubSystem", library.SDL_InitSubSystem) &&
                       FindSymbol(sdl, "SDL_QuitSubSystem", library.SDL_QuitSubSystem) &&
                       FindSymbol(sdl, "SDL_OpenAudioDevice", library.SDL_OpenAudioDevice) &&
                       FindSymbol(sdl, "SDL_CloseAudioDevice", library.SDL_CloseAudioDevice) &&
                       FindSymbol(sdl, "SDL_PauseAudioDevice", library.SDL_PauseAudioDevice) &&
                       FindSymbol(sdl, "SDL_LockAudioDevice", library.SDL_LockAudioDevice) &&
                       FindSymbol(sdl, "SDL_UnlockAudioDevice", library.SDL_UnlockAudioDevice);
    return found ? &library : nullptr;
}

} // namespace

const SdlLibrary* SdlLibrary::Get()
{
    // The result is kept even when it is null, so a failed load is not tried again.
    static const SdlLibrary* library = Load();
    return library;
}
