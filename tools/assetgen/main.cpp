// assetgen: draws the game's images into an asset tree, or a deck contact sheet for review.
#include "AssetClass.h"
#include "AssetPlan.h"
#include "Catalogue.h"
#include "DeckPreview.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
bool draw(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
        const std::string dir = argv[2];
        return DeckPreview::write(AssetClass::phone(), dir + "/deck-phone.png") &&
               DeckPreview::write(AssetClass::tabletClass(), dir + "/deck-tablet.png");
    }
    AssetPlan plan(argv[1]);
    Catalogue::build(plan);
    return plan.run(std::max(2u, std::thread::hardware_concurrency()));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "--preview") == 0)) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR | assetgen --preview DIR\n");
        return 2;
    }
    const bool ok = draw(argc, argv);
    // Cairo keeps the fonts it looked up, and font-config its parsed configuration, for the life
    // of the process; both are let go once every surface is gone, so that the leak check of a
    // sanitizer build passes at the asset step like any other program of the build.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
