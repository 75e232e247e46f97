// SDL2_image loaded on first use, or linked.
#include "platform/sdl/SdlImageLibrary.h"

#include "platform/engine/Log.h"
#include "platform/sdl/SharedLibrary.h"

#include <optional>

namespace engine {

namespace {

// Fills a table of image functions, from a library opened at run time or from the linked one, and
// get() hands out that single table.
std::optional<SdlImageLibrary> load() {
    SdlImageLibrary functions;
#ifdef KORVELLA_SDL_IMAGE_SONAME
    // Static, so the library stays open as long as the function pointers are in use.
    static SharedLibrary library(KORVELLA_SDL_IMAGE_SONAME);
    if (!library.isOpen() || !library.resolve("IMG_Load", functions.IMG_Load) ||
        !library.resolve("IMG_SavePNG", functions.IMG_SavePNG)) {
        log("images: cannot load %s (%s); no image can be decoded or saved", KORVELLA_SDL_IMAGE_SONAME,
            library.error().c_str());
        return std::nullopt;
    }
#else
    functions.IMG_Load = &::IMG_Load;
    functions.IMG_SavePNG = &::IMG_SavePNG;
#endif
    return functions;
}

} // namespace

const SdlImageLibrary* SdlImageLibrary::get() {
    // Initialised once even when threads race here; a failure is kept too and not retried.
    static const std::optional<SdlImageLibrary> functions = load();
    return functions ? &*functions : nullptr;
}

} // namespace engine
