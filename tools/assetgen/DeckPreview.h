// Contact sheet of the whole deck (52 faces and both backs) for checking the card art.
#pragma once

#include "AssetClass.h"

#include <string>

class DeckPreview final {
public:
    // Draws all faces in suit rows plus the two backs on felt and writes a PNG; false on failure.
    static bool write(const AssetClass& cls, const std::string& path);
};
