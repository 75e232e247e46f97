// A change of screen size and back lands where a fresh start at that size does: the same class,
// the same board (every card, slot and target) and the same pixels, in every screen class.
#include "app/StateDump.h"
#include "platform/engine/FileUtils.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Positions only is much quicker: nothing is drawn.
enum class Check { Pixels, PositionsOnly };

struct RotationCase {
    const char* name;
    engine::TargetPlatform platform;
    float dpi;
    engine::Size start, other;
    const char* startClass;
    Check check = Check::Pixels;
};

// The parts of a dump that a size change must restore; clocks, effects and draw counts are left
// out.
nlohmann::json layoutOf(const nlohmann::json& dump) {
    nlohmann::json kept;
    for (const char* key : {"class", "visible", "cardSize", "slots", "targets", "stock", "waste",
                            "discarded", "columns", "foundations", "screens", "missingAssets"})
        kept[key] = dump[key];
    return kept;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Pixels that differ by more than a rounding step in any channel.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                if (std::abs(int(rowA[x + c]) - int(rowB[x + c])) > 2) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing;
}

class Rotation : public ::testing::TestWithParam<RotationCase> {
protected:
    testing_support::WorldOptions options() const {
        testing_support::WorldOptions o;
        o.platform = GetParam().platform;
        o.dpi = GetParam().dpi;
        o.frame = GetParam().start;
        o.drawPixels = GetParam().check == Check::Pixels;
        o.seed = 77;
        return o;
    }
    std::string shot(const std::string& tag) const {
        return (std::filesystem::temp_directory_path() /
                (std::string("korvella-rotation-") + GetParam().name + "-" + tag + "-" +
                 std::to_string(::getpid()) + ".png"))
            .string();
    }
};

} // namespace

TEST_P(Rotation, ThereAndBackMatchesAFreshStart) {
    const RotationCase& c = GetParam();
    nlohmann::json rotated, fresh;
    const std::string rotatedShot = shot("rotated"), freshShot = shot("fresh");
    {
        testing_support::TestWorld world(options());
        world.seconds(3);
        world.host().resize(int(c.other.width), int(c.other.height));
        world.seconds(1);
        world.host().resize(int(c.start.width), int(c.start.height));
        world.seconds(1);
        rotated = StateDump::build();
        if (c.check == Check::Pixels) {
            ASSERT_TRUE(world.host().screenshot(rotatedShot));
        }
    }
    {
        testing_support::TestWorld world(options());
        world.seconds(5);
        fresh = StateDump::build();
        if (c.check == Check::Pixels) {
            ASSERT_TRUE(world.host().screenshot(freshShot));
        }
    }
    EXPECT_EQ(fresh["class"], c.startClass);
    EXPECT_EQ(fresh["missingAssets"], 0);
    EXPECT_EQ(layoutOf(rotated), layoutOf(fresh));
    if (c.check == Check::PositionsOnly) return;

    Surface a = loadRgba(rotatedShot), b = loadRgba(freshShot);
    ASSERT_TRUE(a && b) << IMG_GetError();
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    EXPECT_EQ(differingPixels(a.get(), b.get()), 0);
    std::filesystem::remove(rotatedShot);
    std::filesystem::remove(freshShot);
}

// The desktop cases are the window's defaults (326 dpi): a phone turned to landscape and back was
// taken for a tablet. At 160 dpi a 4:3 Android screen reads as a phone in landscape against the
// first design resolution and as a tablet against the phone's landscape one: it is a tablet.
using P = engine::TargetPlatform;
constexpr Check kPositions = Check::PositionsOnly;
const RotationCase kRotations[] = {
    {"desktopPortrait", P::Desktop, 326, {540, 960}, {960, 540}, "phone-portrait"},
    {"desktopLandscape", P::Desktop, 326, {960, 540}, {540, 960}, "phone-landscape"},
    {"iphonePortrait", P::IPhone, 326, {750, 1334}, {1334, 750}, "phone-portrait", kPositions},
    {"iphoneLandscape", P::IPhone, 326, {1334, 750}, {750, 1334}, "phone-landscape", kPositions},
    {"ipadPortrait", P::IPad, 264, {768, 1024}, {1024, 768}, "tablet-portrait", kPositions},
    {"ipadLandscape", P::IPad, 264, {1024, 768}, {768, 1024}, "tablet-landscape", kPositions},
    {"androidTablet", P::Android, 160, {768, 1024}, {1024, 768}, "tablet-portrait"},
    {"androidWide", P::Android, 160, {1024, 768}, {768, 1024}, "tablet-landscape"},
};

INSTANTIATE_TEST_SUITE_P(Classes, Rotation, ::testing::ValuesIn(kRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& info) {
                             return std::string(info.param.name);
                         });
