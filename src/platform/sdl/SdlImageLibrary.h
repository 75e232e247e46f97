// SDL2_image's functions as the engine calls them: decoding a PNG, saving a screenshot. Where the
// build loads the SDL add-ons at run time (KORVELLA_SDL_IMAGE_SONAME), the library and its codecs
// are loaded by the first get(): the window's start calls it before anything else runs, a headless
// run at its first picture, so one that draws no pixels never loads them. Elsewhere they are the
// linked functions.
#pragma once

#include <SDL_image.h>

namespace engine {

struct SdlImageLibrary final {
    // The functions, or null when the library cannot be loaded (logged once, with the reason).
    // Safe to call from any thread.
    static const SdlImageLibrary* get();

    decltype(&::IMG_Load) IMG_Load = nullptr;
    decltype(&::IMG_SavePNG) IMG_SavePNG = nullptr;
};

} // namespace engine
