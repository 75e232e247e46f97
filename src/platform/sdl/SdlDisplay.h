// Whether SDL has a real display to open the game's window on.
#pragma once

#include <string>

namespace engine {

class SdlDisplay final {
public:
    SdlDisplay() = delete;

    // Starts SDL's video (SdlHost's own start-up later shares it) and checks that it reached a
    // display. Without one SDL falls back to a driver that draws nowhere, and the window would
    // run unseen at full speed; then this returns false with a message in problem. A driver
    // asked for by name through SDL_VIDEODRIVER is taken as it is.
    static bool open(std::string& problem);
};

} // namespace engine
