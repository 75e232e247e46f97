// Display check before the window opens.
#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

// Starts SDL video, then looks at which driver SDL picked to tell a real display from a fallback.
// On success the subsystem stays initialised for the caller; on failure it is not left running and
// problem holds the message.
bool SdlDisplay::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool drawsNowhere = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                              std::strcmp(driver, "dummy") == 0;
    // An empty SDL_VIDEODRIVER counts as not asked for; with "dummy" set there, the dummy driver
    // is accepted.
    if (drawsNowhere && (asked == nullptr || *asked == '\0')) {
        // Balances the SDL_InitSubSystem above, since SDL counts the starts of a subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        problem = std::string("no display to open the window on (DISPLAY is ") +
                  (display && *display ? std::string("'") + display + "' but cannot be reached"
                                       : "not set") +
                  ", WAYLAND_DISPLAY is " +
                  (wayland && *wayland ? std::string("'") + wayland + "'" : "not set") +
                  "); to play without a window use korvella --headless --script FILE";
        return false;
    }
    return true;
}

} // namespace engine
