// Writes the README's pictures of the art: korvella_preview deck OUT_DIR
#include "DeckGalleryApp.h"

#include "platform/engine/FileUtils.h"
#include "platform/headless/HeadlessHost.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "deck") {
        std::cerr << "usage: korvella_preview deck OUT_DIR\n";
        return 2;
    }
    std::string out = argv[2];
    engine::FileUtils::getInstance()->setAssetRoot(KORVELLA_DEFAULT_ASSET_DIR);
    for (const std::string classFolder : {"phone", "tablet"}) {
        engine::HeadlessConfig config;
        config.framePixels = DeckGalleryApp::frameFor(classFolder);
        config.drawPixels = true;
        engine::HeadlessHost host(config);
        DeckGalleryApp app(classFolder);
        if (!host.launch(app)) return 1;
        host.advance(1.0 / 60);
        std::string path = out + "/deck-" + classFolder + ".png";
        if (!host.screenshot(path)) return 1;
        std::cout << path << "\n";
    }
    return engine::FileUtils::getInstance()->getMissingAssetCount() == 0 ? 0 : 1;
}
