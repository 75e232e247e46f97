// Large images give their renderer copy back once a drawn frame no longer uses them: a closed
// screen's background and sheet, the win animation's sheets as it moves past them. Shown again,
// they are decoded again and draw the same pixels.
#include "game/GameManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"
#include "screens/GameBoard.h"
#include "ScreenPixels.h"
#include "support/Arrangement.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using render_test::shot;

namespace {

engine::Texture2D* cached(const std::string& file) {
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    return engine::TextureCache::getInstance()->getTextureForKey(path);
}

bool held(const std::string& file) {
    engine::Texture2D* texture = cached(file);
    return texture && texture->getRendererHandle();
}

GameBoard* board() {
    return GameManager::getInstance()->getGameBoard();
}

engine::Renderer* renderer() {
    return engine::Director::getInstance()->getRenderer();
}

} // namespace

TEST(TextureRelease, AClosedMenuGivesItsImagesBackAndDrawsTheSameWhenReopened) {
    engine::TextureCache::getInstance()->removeAllTextures();
    testing_support::TestWorld world({.drawPixels = true});
    world.seconds(2);
    shot(world, "board.png"); // the board drawn, as it holds its images
    const uint64_t boardBytes = renderer()->getTextureBytes();
    board()->openSettingsScreen();
    world.seconds(1);
    std::vector<uint8_t> first = shot(world, "first.png");
    ASSERT_TRUE(held("img_bg_menu.png"));
    ASSERT_TRUE(held("mainMenu.png"));
    EXPECT_GT(renderer()->getTextureBytes(), boardBytes);

    board()->closeSettingsScreen();
    world.seconds(1);
    shot(world, "closed.png"); // a drawn frame without the menu
    EXPECT_FALSE(held("img_bg_menu.png"));
    EXPECT_FALSE(held("mainMenu.png"));
    EXPECT_TRUE(held("bg_fill.png")); // the board's felt stays
    // What stays is the menu's small images.
    EXPECT_LT(renderer()->getTextureBytes() - boardBytes,
              uint64_t(engine::Renderer::kReleasableBytes));

    board()->openSettingsScreen();
    world.seconds(1);
    std::vector<uint8_t> again = shot(world, "again.png");
    EXPECT_TRUE(held("img_bg_menu.png"));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == again) << "the reopened menu draws other pixels";
}

TEST(TextureRelease, TheWinAnimationHoldsOneOfItsSheetsAtATime) {
    // Counted as a drawing renderer would hold them, on a tablet (four sheets).
    engine::TextureCache::getInstance()->removeAllTextures();
    testing_support::TestWorld world(
        {.frame = {1536, 2048}, .dpi = 264, .platform = engine::TargetPlatform::IPad});
    world.seconds(1);
    GameManager::getInstance()->startNewGame(0, testing_support::homeRun().layoutString(), false);
    world.seconds(1);
    board()->openWinScreen();
    const std::vector<std::string> sheets = {"winAnimation-0.png", "winAnimation-1.png",
                                             "winAnimation-2.png", "winAnimation-3.png"};
    std::vector<bool> seen(sheets.size(), false);
    for (int frame = 0; frame < 90; ++frame) {
        world.frames(1);
        int holding = 0;
        for (size_t k = 0; k < sheets.size(); ++k) {
            if (!held(sheets[k])) continue;
            ++holding;
            seen[k] = true;
        }
        EXPECT_LE(holding, 1) << "frame " << frame;
    }
    for (size_t k = 0; k < sheets.size(); ++k) EXPECT_TRUE(seen[k]) << sheets[k];
    // At rest the screen keeps the sheet of its last frame.
    EXPECT_TRUE(held(sheets.back()));
}
