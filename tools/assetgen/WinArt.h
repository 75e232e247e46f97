// Frames of the win animation: a ribbon with "YOU WIN!" popping in over turning rays.
#pragma once

#include "Image.h"

class WinArt final {
public:
    static constexpr int kFrames = 22;
    // Frame i of kFrames; the last frame is the resting pose.
    static Image frame(int width, int height, int index);
    // A cartoon head for the hidden easter eggs; variant 0 or 1.
    static Image head(int size, int variant);
};
