// Configures the engine's design resolution and resource search paths for the screen class.
#pragma once

// The configuration step run at start-up and after every change of screen size: the design
// resolution of the current class and orientation (fixed-width policy; a phone in landscape
// wider than the design keeps the design's height instead), then the asset search paths "res",
// "shared" and the class folder.
class ResolutionSetup final {
public:
    static void initMultipleResolutionsSupport();
};
