// Packs named images into one texture and writes the texture with its frame list.
#pragma once

#include "Image.h"

#include <string>
#include <vector>

// One packed frame: its name and its rectangle in the texture.
struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    // Of a trimmed frame: where the stored pixels lie in the painted image, and its size.
    int trimX = 0, trimY = 0, sourceWidth = 0, sourceHeight = 0;
};

// Shelf packer without rotation; frames are trimmed of transparent margins when asked. Frames are 2 px apart, each surrounded by a
// 1 px copy of its own edge pixels so linear filtering never samples a neighbour.
class SheetPacker final {
public:
    struct Input {
        std::string name;
        const Image* image = nullptr;
        // Stores only the part of the image within two pixels of its visible pixels.
        bool trim = false;
    };

    // Packs and writes <dir>/<base>.png (stored to decode fast) and <dir>/<base>.plist; false
    // when a file fails.
    static bool write(const std::string& dir, const std::string& base, const std::vector<Input>& frames,
                      std::vector<PackedFrame>& placed);
    // Packs and writes only the texture; texW and texH receive its size. fastToDecode stores
    // it without row filters (see Image::storeUnfiltered).
    // With strips > 1 the texture is also written cut into that many bands, top down, as
    // <path minus .png>-K.png, whose first rows stripRows receives.
    static bool writeTexture(const std::string& path, const std::vector<Input>& frames,
                             std::vector<PackedFrame>& placed, int& texW, int& texH,
                             bool fastToDecode = false, int strips = 1, std::vector<int>* stripRows = nullptr);
    // The frame list text for a texture of the given size.
    static std::string plist(const std::string& textureFile, int width, int height,
                             const std::vector<PackedFrame>& frames);

private:
    static void layout(const std::vector<Input>& frames, int width, std::vector<PackedFrame>& placed, int& usedW,
                       int& usedH);
};
