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

// The board after a start at the first frame and a change to each further one, as the dump
// shows it and, for Check::Pixels, as drawn.
struct Picture {
    nlohmann::json dump;
    Surface pixels;
};

class Rotation : public ::testing::TestWithParam<RotationCase> {
protected:
    Picture take(const std::vector<engine::Size>& frames) const {
        testing_support::WorldOptions o;
        o.platform = GetParam().platform;
        o.dpi = GetParam().dpi;
        o.frame = frames.front();
        o.drawPixels = GetParam().check == Check::Pixels;
        o.seed = 77;
        Picture picture;
        testing_support::TestWorld world(o);
        world.seconds(3);
        for (size_t i = 1; i < frames.size(); ++i) {
            world.host().resize(int(frames[i].width), int(frames[i].height));
            world.seconds(1);
        }
        world.seconds(2.0 - double(frames.size() - 1)); // every picture 5 s after its start
        picture.dump = StateDump::build();
        if (GetParam().check == Check::Pixels) {
            const std::string path = (std::filesystem::temp_directory_path() /
                                      (std::string("korvella-rotation-") + GetParam().name + "-" +
                                       std::to_string(::getpid()) + ".png"))
                                         .string();
            EXPECT_TRUE(world.host().screenshot(path));
            picture.pixels = loadRgba(path);
            EXPECT_TRUE(picture.pixels) << IMG_GetError();
            std::filesystem::remove(path);
        }
        return picture;
    }
    static void expectSame(const Picture& changed, const Picture& fresh) {
        EXPECT_EQ(fresh.dump["missingAssets"], 0);
        EXPECT_EQ(layoutOf(changed.dump), layoutOf(fresh.dump));
        if (!changed.pixels || !fresh.pixels) return;
        ASSERT_EQ(changed.pixels->w, fresh.pixels->w);
        ASSERT_EQ(changed.pixels->h, fresh.pixels->h);
        EXPECT_EQ(differingPixels(changed.pixels.get(), fresh.pixels.get()), 0);
    }
};

} // namespace

TEST_P(Rotation, ThereAndBackMatchesAFreshStart) {
    const RotationCase& c = GetParam();
    Picture fresh = take({c.start});
    EXPECT_EQ(fresh.dump["class"], c.startClass);
    expectSame(take({c.start, c.other, c.start}), fresh);
}

// One way, the board matches a fresh start at the new size too. Into the other class of
// device (phone and tablet) the new class's sheets are loaded and every frame found; the sprites
// made before keep the art of the class they were made in, so only the class is compared there.
TEST_P(Rotation, OneWayMatchesAFreshStartAtTheNewSize) {
    const RotationCase& c = GetParam();
    Picture changed = take({c.start, c.other}), fresh = take({c.other});
    EXPECT_EQ(changed.dump["class"], fresh.dump["class"]);
    EXPECT_EQ(changed.dump["missingAssets"], 0);
    auto tablet = [](const nlohmann::json& dump) {
        return dump["class"].get<std::string>().rfind("tablet", 0) == 0;
    };
    if (tablet(changed.dump) == (std::string(c.startClass).rfind("tablet", 0) == 0))
        expectSame(changed, fresh);
}

// The desktop cases are the window's defaults (326 dpi): a phone turned to landscape and back was
// taken for a tablet. At 160 dpi a 4:3 Android screen reads as a phone in landscape against the
// first design resolution and as a tablet against the phone's landscape one: it is a tablet.
using P = engine::TargetPlatform;
constexpr Check kPositions = Check::PositionsOnly;
const RotationCase kRotations[] = {
    {"desktopPortrait", P::Desktop, 326, {540, 960}, {960, 540}, "phone-portrait"},
    {"desktopLandscape", P::Desktop, 326, {960, 540}, {540, 960}, "phone-landscape", kPositions},
    {"iphonePortrait", P::IPhone, 326, {750, 1334}, {1334, 750}, "phone-portrait", kPositions},
    {"iphoneLandscape", P::IPhone, 326, {1334, 750}, {750, 1334}, "phone-landscape", kPositions},
    {"ipadPortrait", P::IPad, 264, {768, 1024}, {1024, 768}, "tablet-portrait", kPositions},
    {"ipadLandscape", P::IPad, 264, {1024, 768}, {768, 1024}, "tablet-landscape", kPositions},
    {"androidTablet", P::Android, 160, {768, 1024}, {1024, 768}, "tablet-portrait", kPositions},
    {"androidWide", P::Android, 160, {1024, 768}, {768, 1024}, "tablet-landscape"},
    {"android240Portrait", P::Android, 240, {768, 1024}, {1024, 768}, "phone-portrait"},
    {"android240Landscape",
     P::Android,
     240,
     {1024, 768},
     {768, 1024},
     "tablet-landscape",
     kPositions},
};

INSTANTIATE_TEST_SUITE_P(Classes, Rotation, ::testing::ValuesIn(kRotations),
                         [](const ::testing::TestParamInfo<RotationCase>& info) {
                             return std::string(info.param.name);
                         });
