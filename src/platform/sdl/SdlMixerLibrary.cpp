// SDL2_mixer loaded on first use, or linked.
#include "platform/sdl/SdlMixerLibrary.h"

#include "platform/engine/Log.h"
#include "platform/sdl/SharedLibrary.h"

#include <optional>

namespace engine {

namespace {

// Every function of the library the back end calls.
#define KORVELLA_MIXER_FUNCTIONS(F)                                                                \
    F(Mix_Init) F(Mix_Quit) F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_AllocateChannels)             \
    F(Mix_LoadWAV) F(Mix_FreeChunk) F(Mix_GroupAvailable) F(Mix_PlayChannel) F(Mix_HaltChannel)    \
    F(Mix_Pause) F(Mix_Resume) F(Mix_Volume) F(Mix_SetPanning)

// Fills a table of SDL2_mixer function pointers, either by looking each one up in a library opened
// at run time or by taking the addresses of the linked functions. One macro lists the functions,
// and each build expands it with its own step per function. The result is all or nothing, so a
// caller of get() tests one pointer and not each function.
std::optional<SdlMixerLibrary> load() {
    SdlMixerLibrary functions;
#ifdef KORVELLA_SDL_MIXER_SONAME
    static SharedLibrary library(KORVELLA_SDL_MIXER_SONAME);
    bool complete = library.isOpen();
// Once complete is false the && skips the remaining lookups, so error() still names the first
// function that failed.
#define KORVELLA_RESOLVE(name) complete = complete && library.resolve(#name, functions.name);
    KORVELLA_MIXER_FUNCTIONS(KORVELLA_RESOLVE)
#undef KORVELLA_RESOLVE
    if (!complete) {
        log("audio: cannot load %s (%s); sound effects are off", KORVELLA_SDL_MIXER_SONAME,
            library.error().c_str());
        return std::nullopt;
    }
#else
#define KORVELLA_LINKED(name) functions.name = &::name;
    KORVELLA_MIXER_FUNCTIONS(KORVELLA_LINKED)
#undef KORVELLA_LINKED
#endif
    return functions;
}

#undef KORVELLA_MIXER_FUNCTIONS

} // namespace

const SdlMixerLibrary* SdlMixerLibrary::get() {
    // A failed load is kept as well: later calls get null without another try.
    static const std::optional<SdlMixerLibrary> functions = load();
    return functions ? &*functions : nullptr;
}

} // namespace engine
