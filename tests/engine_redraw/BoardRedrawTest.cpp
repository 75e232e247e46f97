// The game on the redrawing engine: a settled board draws nothing, the clock draws once a
// second, a dragged run is drawn where the finger is in the frame of the touch, and the dump
// tells whether the last frame was drawn.
#include "app/StateDump.h"
#include "cards/Card.h"
#include "game/GameManager.h"
#include "piles/Column.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}
uint64_t framesDrawn() {
    return director()->getRenderer()->getCounters().frames;
}

struct FreshSheets {
    FreshSheets() {
        engine::SpriteFrameCache::getInstance()->removeAll();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

class BoardRedraw : public ::testing::Test, private FreshSheets {
protected:
    BoardRedraw() { world.seconds(2.0); }
    GameBoard* board() const { return GameManager::getInstance()->getGameBoard(); }
    Column* column(int i) const { return board()->getColumnsContainer()->getColumn(i); }

    testing_support::TestWorld world;
};

TEST_F(BoardRedraw, ASettledBoardDrawsNothingUntilTouched) {
    uint64_t before = framesDrawn();
    world.seconds(3.0);
    EXPECT_EQ(framesDrawn(), before);
    nlohmann::json dump = StateDump::build();
    EXPECT_FALSE(dump["render"]["drawn"]);
    // The counts are those of the last frame drawn, the settled board.
    EXPECT_GT(dump["render"]["draws"].get<int>(), 0);
    EXPECT_GT(dump["render"]["quads"].get<int>(), dump["render"]["draws"].get<int>());

    world.tap(board()->getDeck()->getCardBack()->getPosition());
    world.frames(1);
    EXPECT_TRUE(StateDump::build()["render"]["drawn"]);
}

TEST_F(BoardRedraw, OnceTheClockRunsAFrameIsDrawnEverySecondAndNoMore) {
    world.tap(board()->getDeck()->getCardBack()->getPosition()); // the first move starts the clock
    world.seconds(1.5);
    ASSERT_TRUE(GameManager::getInstance()->isTimeRunning());
    uint64_t before = framesDrawn();
    int time = GameManager::getInstance()->getTime();
    world.seconds(4.0);
    EXPECT_EQ(GameManager::getInstance()->getTime() - time, 4);
    EXPECT_EQ(framesDrawn() - before, 4u);
}

TEST_F(BoardRedraw, ADraggedCardIsDrawnUnderTheFingerInTheFrameOfTheTouch) {
    Card* card = column(6)->getLastAvailableCard();
    ASSERT_NE(card, nullptr);
    engine::Vec2 start = card->getPosition();
    world.host().touchDown(0, start);
    for (int i = 1; i <= 10; ++i) {
        engine::Vec2 finger = start + engine::Vec2(-25.0f * float(i), -15.0f * float(i));
        world.host().touchMove(0, finger);
        world.frames(1);
        // The frame that follows the move is drawn, with the card where the finger is.
        EXPECT_TRUE(director()->wasLastFrameDrawn()) << "move " << i;
        EXPECT_NEAR(card->getPositionX(), finger.x, 0.01f) << "move " << i;
        EXPECT_NEAR(card->getPositionY(), finger.y, 0.01f) << "move " << i;
    }
    world.host().touchUp(0, start + engine::Vec2(-250, -150));
}

} // namespace
