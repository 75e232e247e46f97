// The pixels of a headless screenshot, for tests that compare two drawings byte for byte.
#pragma once

#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render_test {

// Draws the frame into name in the world's data folder and reads it back as RGBA rows; empty
// when it could not be written or read.
inline std::vector<uint8_t> shot(testing_support::TestWorld& world, const std::string& name) {
    std::string path = world.dataDir() + "/" + name;
    EXPECT_TRUE(world.host().screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint8_t> bytes(static_cast<uint8_t*>(rgba->pixels),
                               static_cast<uint8_t*>(rgba->pixels) + rgba->pitch * rgba->h);
    SDL_FreeSurface(rgba);
    return bytes;
}

} // namespace render_test
