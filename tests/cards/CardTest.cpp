// The card object: flip timing, moves, drag hooks, shadows, z-order, behaviour, win animation.
#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "cards/DefaultCardBehaviour.h"
#include "cards/InColumnCardBehaviour.h"
#include "game/GameManager.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/headless/EffectLog.h"
#include "screens/GameBoard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::RefPtr;
using engine::Vec2;

namespace {
// Member order matters here: members are initialised in declaration order, so the world's
// constructor has run before board and layer are read through GameManager. Both are plain pointers
// fetched once per test and own nothing.
class CardFixture : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    GameBoard* board = GameManager::getInstance()->getGameBoard();
    engine::Node* layer = board->getCardLayer();

    RefPtr<Card> make(CardValues v, CardTypes t) {
        // The colour is derived from the suit, so a test cannot make a card whose suit and colour
        // disagree.
        RefPtr<Card> card = Card::create(v, t, CardUtils::getColorByType(t));
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros return without a
        // value and so do not compile in a function that returns one.
        EXPECT_TRUE(card);
        return card;
    }
    // Compares the card's current frame with the cached frame of its own face. Every other frame
    // reads as "back", so "back" really means "not showing its own face".
    static std::string frameOf(const Card& card) {
        return card.getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                            CardUtils::getCardImageFileName(card.get_type(), card.get_value()))
                   ? "face"
                   : "back";
    }
};
} // namespace

TEST_F(CardFixture, CreatedFaceDownWithTagNameAndBackFrame) {
    RefPtr<Card> card = make(TEN, HEARTS);
    EXPECT_FALSE(card->isCardFlipped());
    EXPECT_EQ(card->getTag(), 11111);
    // The node's name is the face image's file name, even while the card lies face down.
    EXPECT_EQ(card->getName(), "card_hearts_10.png");
    EXPECT_EQ(card->get_color(), RED);
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(frameOf(*card), "back");
    EXPECT_EQ(card->getContentSize(), ResolutionUtils::getInstance()->getCardSize());
    EXPECT_EQ(engine::FileUtils::getInstance()->getMissingAssetCount(), 0);
}

TEST_F(CardFixture, FlipChangesStateAtOnceAndFrameAtTheMidpoint) {
    RefPtr<Card> card = make(ACE, SPADES);
    card->appendToElement(layer, {100, 100});
    card->flipCard();
    // Read before a single frame has run, so the state cannot depend on the animation's progress.
    EXPECT_TRUE(card->isCardFlipped());
    world.frames(7); // 0.1167 s: still narrowing, old frame
    EXPECT_EQ(frameOf(*card), "back");
    // A flip lasts 0.25 s, so its midpoint is at 0.125 s. An even narrowing would leave a scale of
    // 1 - 0.1167 / 0.125 = 0.067 after 7 frames, just under the limit.
    EXPECT_LT(card->getScaleX(), 0.1f);
    world.frames(1); // 0.1333 s: past the midpoint
    EXPECT_EQ(frameOf(*card), "face");
    world.frames(7); // 0.25 s: done
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    EXPECT_FALSE(card->isAnimating());

    card->flipCard(false); // animates and refreshes without changing the state
    EXPECT_TRUE(card->isCardFlipped());
    world.frames(15);
    EXPECT_EQ(frameOf(*card), "face");
}

TEST_F(CardFixture, NewTaggedMoveReplacesTheRunningOneWhileOtherActionsRunOn) {
    RefPtr<Card> card = make(KING, CLUBS);
    card->appendToElement(layer, {0, 0});
    card->moveToPosition(0.25f, {300, 0});
    card->flipCard();
    // Both actions are 0.1 s into their 0.25 s here, so the second move interrupts the first one
    // midway.
    world.frames(6);
    card->moveToPosition(0.25f, {0, 300});
    // A count of 3 would mean that the first move was still running beside its replacement.
    EXPECT_EQ(card->getNumberOfRunningActions(), 2u); // the new move and the flip
    // 15 frames are the new move's whole 0.25 s. The flip, 6 frames older, is over by then as
    // well.
    world.frames(15);
    // x is compared with itself, so this line checks just that y has reached 300.
    EXPECT_EQ(card->getPosition(), Vec2(card->getPositionX(), 300));
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    EXPECT_FALSE(card->isAnimating());

    // The last argument is the delay and the first the duration. 29 frames are 0.483 s, one frame
    // short of the 0.5 s wait; 16 more make 45 frames, or 0.75 s, which is delay plus move.
    card->delayedMoveToPosition(0.25f, {50, 50}, 0.5f);
    world.frames(29);
    EXPECT_EQ(card->getPositionY(), 300); // still waiting
    world.frames(16);
    EXPECT_EQ(card->getPosition(), Vec2(50, 50));
}

TEST_F(CardFixture, AppendSetsRestingPlaceAndZOrder) {
    RefPtr<Card> card = make(TWO, DIAMONDS);
    card->appendToElement(layer, {40, 60}, {0, 0});
    EXPECT_EQ(card->getParent(), layer);
    EXPECT_EQ(card->getLocalZOrder(), 10);
    EXPECT_EQ(card->getLastPosition(), Vec2(40, 60));
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0, 0));
    // No frame runs between this call and the check for "face" below, so setFlipState changes the
    // picture at once, unlike flipCard.
    card->setFlipState(true);
    card->setShadow(TOP);
    // The RefPtr still holds the card after the layer lets go of it. Detaching clears the flip
    // flag and drops the shadows but keeps the picture, so flag and frame disagree afterwards.
    card->detachFromParent();
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_FALSE(card->isCardFlipped());
    EXPECT_EQ(frameOf(*card), "face"); // the frame is left as it was
    EXPECT_EQ(card->getShadow(TOP), nullptr);
}

TEST_F(CardFixture, DragHooksLiftAndDropWithBehaviourShadows) {
    RefPtr<Card> card = make(FIVE, HEARTS);
    card->appendToElement(layer, {100, 100});
    card->setShadow(LEFT);
    // Must come before onStartMoving, which overwrites the z-order with 9999. loadZIndex can then
    // bring back the 10 that appendToElement gave.
    card->saveZIndex();
    card->onStartMoving();
    EXPECT_EQ(card->getLocalZOrder(), 9999);
    EXPECT_FALSE(card->getShadow(LEFT)->isVisible());
    world.frames(3);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.15f);
    // Empties the log so that the sound checks below see just what onStopMoving adds.
    engine::EffectLog::getInstance()->drain();
    // With false the shadow returns silently; with true one sound is logged as well.
    card->onStopMoving(false);
    EXPECT_TRUE(card->getShadow(LEFT)->isVisible());
    EXPECT_TRUE(engine::EffectLog::getInstance()->peek().sounds.empty());
    card->onStopMoving(true);
    ASSERT_EQ(engine::EffectLog::getInstance()->peek().sounds.size(), 1u);
    // rfind with start position 0 can match nowhere but at the beginning, so this is a prefix
    // test. The rest of the file name may vary.
    EXPECT_EQ(engine::EffectLog::getInstance()->peek().sounds[0].rfind("res/sounds/PlayingCards_DealFlip_0", 0), 0u);
    world.frames(3);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    card->loadZIndex();
    EXPECT_EQ(card->getLocalZOrder(), 10);

    // The behaviour decides which shadows a drag hides. The default one hid LEFT above; this one
    // hides TOP and BOTTOM and leaves LEFT showing.
    card->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
    card->setShadow(TOP);
    card->setShadow(BOTTOM);
    card->onStartMoving();
    EXPECT_FALSE(card->getShadow(TOP)->isVisible());
    EXPECT_FALSE(card->getShadow(BOTTOM)->isVisible());
    EXPECT_TRUE(card->getShadow(LEFT)->isVisible());
    card->onStopMoving(false);
    EXPECT_TRUE(card->getShadow(TOP)->isVisible());
}

TEST_F(CardFixture, ShadowsAreMadeOnceAndSitBehindTheCard) {
    RefPtr<Card> card = make(SIX, SPADES);
    card->setShadow(TOP);
    engine::Sprite* first = card->getShadow(TOP);
    card->setShadow(TOP);
    EXPECT_EQ(card->getShadow(TOP), first);
    EXPECT_EQ(card->getChildrenCount(), 1u);
    EXPECT_EQ(first->getLocalZOrder(), -1);
    // With the anchor ignored, a position of (0, 0) places the shadow's corner rather than its
    // centre on the card's corner.
    EXPECT_TRUE(first->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(first->getBoundingBox().origin, Vec2(0, 0)); // lower-left on the card's lower-left
    card->removeShadow(BOTTOM);                           // none there: nothing happens
    // Hiding a shadow that was never set must not create it, hence the unchanged child count.
    card->hideShadow(LEFT);
    EXPECT_EQ(card->getChildrenCount(), 1u);
    card->removeAllShadows();
    EXPECT_EQ(card->getChildrenCount(), 0u);
}

TEST_F(CardFixture, LoadZIndexWithoutParentChangesNothing) {
    RefPtr<Card> card = make(SEVEN, CLUBS);
    card->setLocalZOrder(3);
    card->saveZIndex();
    card->setLocalZOrder(50);
    // The saved 3 is not applied because the card has no parent; it keeps the 50 set after saving.
    card->loadZIndex();
    EXPECT_EQ(card->getLocalZOrder(), 50);
}

TEST_F(CardFixture, ResetGivesAFreshFaceDownCard) {
    RefPtr<Card> card = make(EIGHT, HEARTS);
    card->setFlipState(true);
    card->setShadow(BOTTOM);
    card->setScale(1.15f);
    card->setCardBehaviour(std::make_unique<InColumnCardBehaviour>());
    // The card is changed in four ways first: flip state, shadow, scale and behaviour. No frame
    // runs after the reset, so it has to undo them immediately rather than by animation.
    card->reset();
    EXPECT_FALSE(card->isCardFlipped());
    EXPECT_EQ(frameOf(*card), "back");
    EXPECT_EQ(card->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(card->getScaleY(), 1.0f);
    EXPECT_NE(dynamic_cast<DefaultCardBehaviour*>(card->getCardBehaviour()), nullptr);
}

TEST_F(CardFixture, WinAnimationBouncesLosingATenthAndLeavesATrail) {
    RefPtr<Card> card = make(KING, HEARTS);
    card->appendToElement(layer, {300, 3});
    card->startWinAnimation();
    float vx = card->getWinVelocityX();
    // The sideways speed may have either sign, so its size is checked against the range 5 to 20.
    EXPECT_GE(std::abs(vx), 5.0f);
    EXPECT_LE(std::abs(vx), 20.0f);
    EXPECT_FLOAT_EQ(card->getWinVelocityY(), 10);
    // y = 3 with a velocity that is -12 after this frame's gravity step.
    float dt = 1.0f / 60;
    // One frame of gravity takes 30 / 60 = 0.5 from the speed, so -11.5 becomes -12. That carries
    // the card from y = 3 to below 0, where it is put back on 0 and sent up with 12 * 0.9 = 10.8.
    card->setWinVelocity(vx, -12 + 30 * dt);
    world.frames(1);
    EXPECT_FLOAT_EQ(card->getPositionY(), 0);
    EXPECT_NEAR(card->getWinVelocityY(), 10.8f, 1e-4);
    // One copy of the face a frame, where the card is, stamped in the board's trail layer.
    auto* trail = dynamic_cast<engine::SpriteStamps*>(
        board->getWinTrailLayer()->getChildByName(Card::kWinTrailStampsName));
    // The stamps node is found by name under the trail layer. ASSERT ends the test here, before a
    // null pointer is used below.
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getStampCount(), 1u);
    world.frames(3);
    EXPECT_EQ(trail->getStampCount(), 4u);
}

TEST_F(CardFixture, WinAnimationStopsOnceTheCardLeavesSideways) {
    RefPtr<Card> card = make(KING, SPADES);
    card->appendToElement(layer, {700, 500});
    card->startWinAnimation();
    world.seconds(10);
    float x = card->getPositionX();
    world.frames(10);
    EXPECT_EQ(card->getPositionX(), x); // updates stopped
    // The card may leave on either side: past x = 750 on the right, or by more than two card
    // widths on the left.
    EXPECT_TRUE(x > 750 || x < -2 * ResolutionUtils::getInstance()->getCardSize().width);
}

TEST(CardWinAnimation, AllKingsLeaveToTheLeftInTheAlternativeLayout) {
    // This test builds its own world because the layout depends on the frame size, so it does not
    // use the fixture.
    testing_support::TestWorld world({.frame = {1334, 750}});
    ASSERT_TRUE(ResolutionUtils::getInstance()->shouldUseAlternativeLayout());
    for (CardTypes t : {SPADES, HEARTS, CLUBS, DIAMONDS}) {
        // Elsewhere the direction may be either way, so one launch proves little. If it were a
        // coin toss, 4 * 8 = 32 launches would all go left once in 2^32 runs.
        for (int i = 0; i < 8; ++i) {
            RefPtr<Card> card = Card::create(KING, t, CardUtils::getColorByType(t));
            card->startWinAnimation();
            EXPECT_LT(card->getWinVelocityX(), 0);
            // Ends the per-frame updates that startWinAnimation began before the RefPtr gives up
            // the card at the end of the pass.
            card->unscheduleUpdate();
        }
    }
}
