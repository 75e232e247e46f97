// Runs the game in a desktop window: mouse and fingers as touches, window resizes as screen-size
// changes, focus loss and return as background and foreground. Frames run at 60 per second while
// something moves and are presented only when the picture changed; otherwise the window sleeps.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"

#include <string>

namespace engine {

class Application;

struct WindowConfig {
    int width = 540;
    int height = 960;
    float dpi = 326; // phone-like density: the phone layout unless --dpi or --platform say otherwise
    TargetPlatform platform = TargetPlatform::Desktop;
    std::string title = "Korvella";
};

class SdlHost {
public:
    explicit SdlHost(const WindowConfig& config) : config_(config) {}

    // Opens the window, launches the application and runs until the window closes or SIGTERM.
    // Returns the process exit status.
    int run(Application& app);

private:
    WindowConfig config_;
};

} // namespace engine
