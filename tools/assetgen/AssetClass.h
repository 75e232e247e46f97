// The two art classes the game ships (phone and tablet) and their drawing scales.
#pragma once

#include <string>

// One class folder: cards are drawn at `card` times the 100 x 140 design card, other
// interface art at `ui` times its phone size.
struct AssetClass {
    std::string folder;
    bool tablet = false;
    double card = 1.0;
    double ui = 1.0;

    int cardWidth() const { return static_cast<int>(100 * card); }
    int cardHeight() const { return static_cast<int>(140 * card); }
    // Side of the square board background: the design height of the class.
    int designHeight() const { return tablet ? 2048 : 1334; }

    static AssetClass phone() { return {"phone", false, 1.0, 1.0}; }
    static AssetClass tabletClass() { return {"tablet", true, 2.0, 1.5}; }
};
