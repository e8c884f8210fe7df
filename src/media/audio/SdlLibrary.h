#pragma once
#include <SDL.h>

// The SDL functions the sound output calls, found when the first player opens the sound card:
// SDL and the sound servers' libraries it pulls in need not be loaded while the program starts.
// Each member is the function of the same name.
struct SdlLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) SDL_LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) SDL_UnlockAudioDevice = nullptr;

    // The functions, loaded on the first call; null when the library or one of them is missing.
    static const SdlLibrary* Get();
};
