// On a tablet the columns and the waste cast soft shadows that follow their cards, and the board
// re-lays itself between portrait and landscape.
#include "BoardFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"

using namespace board_test;

namespace {
class Tablet : public BoardFixture {
protected:
    Tablet() : BoardFixture({.frame = {1536, 2048}, .platform = engine::TargetPlatform::IPad}) {}

    float columnShadowHeight(int j) const {
        return column(j)->getColumnShadow()->getContentSize().height;
    }
};
} // namespace

TEST_F(Tablet, ColumnShadowsReachFromTheBottomCardToTheTopCard) {
    ASSERT_TRUE(layout()->isTablet());
    EXPECT_EQ(cardSize(), engine::Size(200, 280));
    Arrangement a;
    a.columns[0] = {"AS"};
    a.columns[1] = {"8D"};
    a.columns[2] = {"7S"};
    deal(a);
    for (int j = 0; j < 7; ++j) {
        ASSERT_NE(column(j)->getColumnShadow(), nullptr);
        float expected = column(j)->getCardAt(0)->getPositionY() -
                         column(j)->getLastAvailableCard()->getPositionY() + cardSize().height;
        EXPECT_FLOAT_EQ(columnShadowHeight(j), expected) << j;
    }
    EXPECT_FLOAT_EQ(columnShadowHeight(0), cardSize().height); // one card: one card high
    tapCard("AS");
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(columnShadowHeight(0), 0); // empty: no height
    dragCardTo("7S", card("8D")->getPosition());
    world.seconds(0.3);
    float grown =
        column(1)->getCardAt(0)->getPositionY() - card("7S")->getPositionY() + cardSize().height;
    EXPECT_FLOAT_EQ(columnShadowHeight(1), grown);
}

TEST_F(Tablet, TheWasteShadowCoversTheFan) {
    ASSERT_NE(deck()->getWasteShadow(), nullptr);
    EXPECT_FLOAT_EQ(deck()->getWasteShadow()->getContentSize().width, 0);
    float step = layout()->getDeckCardOffset();
    for (int n = 1; n <= 4; ++n) {
        tapStock();
        int shown = std::min(n, 3);
        EXPECT_FLOAT_EQ(deck()->getWasteShadow()->getContentSize().width,
                        cardSize().width + step * float(shown - 1))
            << n;
    }
}

TEST_F(Tablet, LandscapeKeepsTheTabletLayout) {
    tapStock();
    world.host().resize(2048, 1536);
    EXPECT_TRUE(layout()->isTablet());
    EXPECT_FALSE(layout()->shouldUseAlternativeLayout());
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(2048, 1536));
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(column(j)->getCardBack()->getPosition(), layout()->getColumnPosition(j));
        for (int i = 0; i < int(column(j)->getCardCount()); ++i)
            EXPECT_EQ(column(j)->getCardAt(i)->getPosition(), column(j)->getCardPosition(i));
    }
    EXPECT_EQ(deck()->getLastAvailableCard()->getPosition(),
              layout()->getDeckAvailableCardsPosition(0));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(foundation(k)->getCardBack()->getPosition(),
                  layout()->getSolutionPilePosition(k));
}

TEST_F(Tablet, ARotationTurnsNoFaceUpCard) {
    // Faces and the back share one texture: only a card still showing the back's frame may be
    // turned again after a rotation; every other face-up card stays as it lies.
    tapStock();
    world.host().resize(2048, 1536);
    world.seconds(0.1); // mid-way through a turn, were one started
    engine::SpriteFrame* back =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CardUtils::getBackCardImage());
    int faceUp = 0;
    for (int j = 0; j < 7; ++j)
        for (Card* card : column(j)->getCards()) {
            if (!card->isCardFlipped()) continue;
            ++faceUp;
            EXPECT_EQ(card->getScaleX(), 1.0f) << codeOf(card);
            EXPECT_NE(card->getSpriteFrame(), back) << codeOf(card);
        }
    EXPECT_EQ(faceUp, 7);
}
