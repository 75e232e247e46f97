// Sprite sheet loading from the built asset tree.
#include "layout/GraphicsManager.h"

#include "layout/ResolutionSetup.h"
#include "layout/ResolutionUtils.h"

#include "LayoutFixture.h"

#include <filesystem>
#include <string>
#include <vector>

using engine::SpriteFrameCache;
using Sheets = std::vector<std::string>;

namespace {

// Checks which sprite sheets the static loaders of GraphicsManager bring in for phones and
// tablets, and in which order. SetUp empties the shared SpriteFrameCache and points FileUtils at
// the built assets; a test then calls configure for a screen, runs one or more loaders and reads
// the result back from the cache through loaded and has. The order matters, because the configured
// screen decides which artwork and how many sheets a loader finds.
class GraphicsManagerTest : public layout_test::LayoutFixture {
protected:
    void SetUp() override {
        // The base set-up runs first so that clearing the cache also drops any frame it
        // registered. Otherwise a check for card_back.png could pass without a sheet having been
        // loaded.
        LayoutFixture::SetUp();
        SpriteFrameCache::getInstance()->removeAll(); // only what the loaders add
        // Set for each test because FileUtils is shared and MissingSheetDoesNotStopTheNextOne
        // leaves it pointing at a directory it has deleted.
        engine::FileUtils::getInstance()->setAssetRoot(KORVELLA_TEST_ASSET_DIR);
    }

    // A screen of the class, configured as at start-up (design resolution and search paths).
    void configure(const layout_test::Screen& screen) {
        useScreen(screen);
        // Has to follow every change of screen: phone and tablet sheets share their names, and the
        // search paths set here decide which of them is found.
        ResolutionSetup::initMultipleResolutionsSupport();
    }

    static const Sheets& loaded() { return SpriteFrameCache::getInstance()->getLoadedSheets(); }
    static bool has(const std::string& frame) {
        return SpriteFrameCache::getInstance()->hasSpriteFrame(frame);
    }
};

TEST_F(GraphicsManagerTest, CardSheetsLoadInOrderOnAPhone) {
    configure(layout_test::phonePortrait());
    GraphicsManager::loadSprites();
    // Comparing whole lists checks order and length, so an additional sheet fails too. The
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(loaded(), (Sheets{"cards_front.plist", "cards_utility.plist", "cards_back.plist"}));
    for (const char* frame :
         {"card_spades_A.png", "card_hearts_10.png", "card_clubs_K.png", "card_back.png",
          "card_back_dc.png", "card_shadow_top.png", "card_shadow_bottom.png",
          "card_shadow_left.png", "card_spile_alpha_p.png", "card_spile_alpha_l.png"})
        EXPECT_TRUE(has(frame)) << frame;
}

TEST_F(GraphicsManagerTest, CardSheetsLoadInOrderOnATablet) {
    configure(layout_test::tabletPortrait());
    GraphicsManager::loadSprites();
    EXPECT_EQ(loaded(), (Sheets{"cards_front.plist", "cards_utility.plist", "cards_back.plist"}));
    EXPECT_TRUE(has("card_diamonds_Q.png"));
    EXPECT_TRUE(has("card_spile_alpha.png"));
}

TEST_F(GraphicsManagerTest, SameSheetNameGivesTheArtworkOfTheClass) {
    ResolutionUtils* utils = ResolutionUtils::getInstance();
    configure(layout_test::phonePortrait());
    GraphicsManager::loadSprites();
    engine::Size phoneCard = utils->getCardSize();

    // The tablet's sheets and frames have the same names as the phone's, so the cache is emptied
    // to make sure the second card size comes from a fresh load.
    SpriteFrameCache::getInstance()->removeAll();
    configure(layout_test::tabletPortrait());
    GraphicsManager::loadSprites();
    engine::Size tabletCard = utils->getCardSize();

    // Without this, a phone card of zero size would let the two comparisons below pass.
    EXPECT_GT(phoneCard.width, 0);
    EXPECT_GT(tabletCard.width, phoneCard.width);
    EXPECT_GT(tabletCard.height, phoneCard.height);
}

TEST_F(GraphicsManagerTest, WinScreenLoadsFourAnimationSheetsOnATablet) {
    configure(layout_test::tabletLandscape());
    GraphicsManager::loadWinScreenGraphics();
    EXPECT_EQ(loaded(), (Sheets{"winScreen.plist", "winAnimation-0.plist", "winAnimation-1.plist",
                                "winAnimation-2.plist", "winAnimation-3.plist"}));
    EXPECT_TRUE(has("youwin00.png"));
}

TEST_F(GraphicsManagerTest, WinScreenLoadsTwoAnimationSheetsOnAPhone) {
    configure(layout_test::phoneLandscape());
    GraphicsManager::loadWinScreenGraphics();
    EXPECT_EQ(loaded(),
              (Sheets{"winScreen.plist", "winAnimation-0.plist", "winAnimation-1.plist"}));
    EXPECT_TRUE(has("youwin00.png"));
}

TEST_F(GraphicsManagerTest, DailyChallengeAndMenuSheets) {
    configure(layout_test::phonePortrait());
    GraphicsManager::loadDailyChallengeGraphics();
    GraphicsManager::loadMenuGraphics();
    EXPECT_EQ(loaded(), (Sheets{"dailyChallenge.plist", "mainMenu.plist"}));
}

TEST_F(GraphicsManagerTest, LoadingAgainChangesNothing) {
    configure(layout_test::tabletPortrait());
    auto loadAll = [] {
        GraphicsManager::loadSprites();
        GraphicsManager::loadDailyChallengeGraphics();
        GraphicsManager::loadWinScreenGraphics();
        GraphicsManager::loadMenuGraphics();
    };
    loadAll();
    // This must be a copy. loaded() returns a reference to the cache's own list, and comparing
    // that with itself after the second load would prove nothing.
    Sheets sheets = loaded();
    size_t frames = SpriteFrameCache::getInstance()->getFrameCount();
    // Stops the test if the first load fell short, since two equally incomplete loads would also
    // compare equal.
    ASSERT_EQ(sheets.size(), 10u); // 3 card sheets, daily, win screen with 4 animations, menu
    loadAll();
    EXPECT_EQ(loaded(), sheets);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getFrameCount(), frames);
}

TEST_F(GraphicsManagerTest, MissingSheetDoesNotStopTheNextOne) {
    // An asset tree holding only the card backs of the phone.
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "korvella_layout_missing_sheets";
    // Clears what an interrupted run may have left, because copy_file fails when its target
    // already exists. A directory that is not there is no error.
    fs::remove_all(root);
    fs::create_directories(root / "phone");
    for (const char* file : {"cards_back.plist", "cards_back.png"})
        fs::copy_file(fs::path(KORVELLA_TEST_ASSET_DIR) / "phone" / file, root / "phone" / file);

    configure(layout_test::phonePortrait());
    engine::FileUtils::getInstance()->setAssetRoot(root.string());
    // The count is shared and runs on, so it is set to zero right before the load being measured.
    engine::FileUtils::getInstance()->resetMissingAssets();
    GraphicsManager::loadSprites();
    // The card backs are the last of the three sheets, so finding them shows that loading went on
    // past both absent ones.
    EXPECT_EQ(loaded(), (Sheets{"cards_back.plist"}));
    EXPECT_TRUE(has("card_back.png"));
    // cards_front and cards_utility count once each; their pictures do not add to the number,
    // which would otherwise be 4.
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 2);
    fs::remove_all(root);
}

} // namespace
