// assetgen: draws the game's images into an asset tree, or a deck contact sheet for review.
#include "AssetClass.h"
#include "AssetPlan.h"
#include "Catalogue.h"
#include "DeckPreview.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) {
        const std::string dir = argv[2];
        const bool ok = DeckPreview::write(AssetClass::phone(), dir + "/deck-phone.png") &&
                        DeckPreview::write(AssetClass::tabletClass(), dir + "/deck-tablet.png");
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR | assetgen --preview DIR\n");
        return 2;
    }
    AssetPlan plan(argv[1]);
    Catalogue::build(plan);
    return plan.run(std::max(2u, std::thread::hardware_concurrency())) ? 0 : 1;
}
