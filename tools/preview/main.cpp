// Writes the README's pictures of the art:
//   korvella_preview deck OUT_DIR    all faces and backs at phone and tablet scale
//   korvella_preview board OUT_DIR   the empty table (slots and background) in the four screen classes
#include "DeckGalleryApp.h"

#include "app/AppDelegate.h"
#include "cards/Card.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/headless/HeadlessHost.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

namespace {
// Renders pictures through a headless host and saves them as PNG files. main checks the mode, sets
// the asset root and calls writeDeck for the card gallery or writeBoards for the table. Both build
// a new host and app for each picture, launch the app, let some time pass and take a screenshot;
// the first failed launch or screenshot ends the run with status 1. hideCards serves writeBoards,
// which runs the game itself but shows only the empty table.
int writeDeck(const std::string& out) {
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
    return 0;
}

void hideCards(engine::Node* node) {
    for (const auto& child : node->getChildren()) {
        if (child->getTag() == Card::kTag) child->setVisible(false);
        // Descends below a hidden card too, so tagged nodes at any depth are reached.
        hideCards(child.get());
    }
}

int writeBoards(const std::string& out) {
    struct Shot {
        const char* name;
        engine::Size frame;
        engine::TargetPlatform platform;
    };
    const Shot shots[] = {{"phone-portrait", {750, 1334}, engine::TargetPlatform::IPhone},
                          {"phone-landscape", {1334, 750}, engine::TargetPlatform::IPhone},
                          {"tablet-portrait", {1536, 2048}, engine::TargetPlatform::IPad},
                          {"tablet-landscape", {2048, 1536}, engine::TargetPlatform::IPad}};
    std::string data = (std::filesystem::temp_directory_path() / "korvella-preview").string();
    std::filesystem::create_directories(data);
    // Set before the first launch, so that files the game puts under the writable path land in the
    // temporary folder, which is removed after the last picture.
    engine::FileUtils::getInstance()->setWritablePath(data);
    for (const Shot& shot : shots) {
        // Both caches are shared by the whole process and outlive a host; emptied here, they
        // cannot hand one class's sheets to the next.
        engine::SpriteFrameCache::getInstance()->removeAll();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::HeadlessConfig config;
        config.framePixels = shot.frame;
        config.platform = shot.platform;
        config.drawPixels = true;
        engine::HeadlessHost host(config);
        AppDelegate app;
        if (!host.launch(app)) return 1;
        host.advance(3);
        // Has to follow advance, so that cards added during that time are found, and to come
        // before the screenshot.
        hideCards(engine::Director::getInstance()->getRunningScene());
        std::string path = out + "/board-" + shot.name + ".png";
        if (!host.screenshot(path)) return 1;
        std::cout << path << "\n";
    }
    std::filesystem::remove_all(data);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    // A wrong argument count leaves mode empty, which the check below turns into the usage
    // message.
    std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "deck" && mode != "board") {
        std::cerr << "usage: korvella_preview deck|board OUT_DIR\n";
        return 2;
    }
    engine::FileUtils::getInstance()->setAssetRoot(KORVELLA_DEFAULT_ASSET_DIR);
    int status = mode == "deck" ? writeDeck(argv[2]) : writeBoards(argv[2]);
    if (status != 0) return status;
    // Asked only after drawing, since assets are looked up on the way: the pictures can all be
    // written and the exit code still be 1.
    int missing = engine::FileUtils::getInstance()->getMissingAssetCount();
    if (missing != 0) std::cerr << missing << " assets missing\n";
    return missing == 0 ? 0 : 1;
}
