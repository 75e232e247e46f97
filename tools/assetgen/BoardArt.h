// Backgrounds and framing pieces: felt, vignette, panel separators, banner caps, menu ground.
#pragma once

#include "AssetClass.h"
#include "Image.h"

// Board and menu backgrounds plus small framing images.
class BoardArt final {
public:
    // Square felt of side designHeight, brighter in the middle, with a fine fibre grain.
    static Image felt(const AssetClass& cls);
    // Translucent black darkening towards the edges, transparent in the middle.
    static Image vignette(int width, int height);
    // One-pixel-high strip drawn on the inner edge of a phone-landscape side panel.
    static Image separator();
    // End cap of the dark band framing the banner ad (left when !right).
    static Image bannerCap(bool right);
    // Deep green menu ground with a faint suit pattern.
    static Image menuBackground(const AssetClass& cls);
    // Application emblem shown while the game starts.
    static Image splashIcon(int size);
    // Highlight laid behind a pressed menu row.
    static Image selectCell(int width, int height);
    // Adds fine monochrome noise of the given strength (0..255) to an opaque image.
    static void grain(Image& img, int strength, unsigned seed);
};
