// SDL2_mixer's functions as the audio back end calls them. Where the build loads the SDL add-ons
// at run time (KORVELLA_SDL_MIXER_SONAME), the library and what it pulls in (synthesizers, sound
// servers, codecs: some thirty libraries) are loaded by the first get(): the window's start calls
// it before anything else runs, and a headless run never does. Elsewhere they are the linked
// functions.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct SdlMixerLibrary final {
    // The functions, or null when the library cannot be loaded (logged once, with the reason).
    static const SdlMixerLibrary* get();

    decltype(&::Mix_Init) Mix_Init = nullptr;
    decltype(&::Mix_Quit) Mix_Quit = nullptr;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV) Mix_LoadWAV = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_GroupAvailable) Mix_GroupAvailable = nullptr;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_SetPanning) Mix_SetPanning = nullptr;
};

} // namespace engine
