// A running game on a headless phone (750 x 1334 unless told otherwise) with helpers to arrange a
// deal, find cards and touch them.
#pragma once

#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "game/GameManager.h"
#include "layout/ResolutionUtils.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "piles/UserAction.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "rules/Rules.h"
#include "rules/Table.h"
#include "screens/GameBoard.h"
#include "support/Arrangement.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace board_test {

using engine::Vec2;

inline std::string codeOf(const Card* card) {
    return card->identity().code();
}

// The codes of a pile of the table, bottom first.
inline std::vector<std::string> tableCodes(std::span<const rules::Card> cards) {
    std::vector<std::string> out;
    for (const rules::Card& card : cards)
        out.push_back(card.code());
    return out;
}

using testing_support::Arrangement;
using testing_support::homeRun;

// The sprite sheets of an earlier world may be of another screen class: each world loads its own.
struct FreshSpriteSheets {
    FreshSpriteSheets() {
        engine::SpriteFrameCache::getInstance()->removeAll();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

class BoardFixture : public ::testing::Test, private FreshSpriteSheets {
protected:
    explicit BoardFixture(testing_support::WorldOptions options = {}) : world(options) {
        world.seconds(1.0);
    }

    GameBoard* board() const { return GameManager::getInstance()->getGameBoard(); }
    GameManager* game() const { return GameManager::getInstance(); }
    Deck* deck() const { return board()->getDeck(); }
    Column* column(int i) const { return board()->getColumnsContainer()->getColumn(i); }
    SolutionPile* foundation(int k) const {
        return board()->getSolutionPilesContainer()->getPile(k);
    }
    ResolutionUtils* layout() const { return ResolutionUtils::getInstance(); }
    // The table of the game in progress, as the move history holds it.
    const rules::Table& table() const { return game()->getTable(); }
    engine::Size cardSize() const { return layout()->getCardSize(); }

    // Deals the arrangement (as a challenge deal) and lets the deal animation finish.
    void deal(const Arrangement& arrangement) {
        game()->startNewGame(0, arrangement.layoutString(), false);
        world.seconds(1.0);
    }
    // The card with that code among the game's 52.
    Card* card(const std::string& code) const {
        for (const auto& c : deck()->getAllCards())
            if (codeOf(c.get()) == code) return c.get();
        ADD_FAILURE() << "no card " << code;
        return nullptr;
    }
    std::vector<std::string> codes(const std::vector<Card*>& cards) const {
        std::vector<std::string> out;
        for (Card* c : cards)
            out.push_back(codeOf(c));
        return out;
    }
    // The first column's top card (columns 0..6) that a foundation takes now, or null.
    Card* columnTopThatGoesHome() const {
        for (int j = 0; j < 7; ++j) {
            Card* top = column(j)->getLastAvailableCard();
            for (int k = 0; k < 4 && top; ++k) {
                Card* base = foundation(k)->getLastAvailableCard();
                if (base && rules::Rules::acceptsOnFoundation({base->identity()}, top->identity()))
                    return top;
            }
        }
        return nullptr;
    }
    const UserAction* lastAction() const {
        const auto& actions = game()->getUserActionManager()->getActions();
        return actions.empty() ? nullptr : actions.back().get();
    }

    // Touches in design points; each waits until the cards have settled.
    void tapAt(Vec2 p, double settle = 0.4) {
        world.tap(p);
        world.seconds(settle);
    }
    void tapCard(const std::string& code) { tapAt(card(code)->getPosition()); }
    void tapStock() { tapAt(deck()->getCardBack()->getPosition()); }
    // Drags the card by its centre so that its centre ends at target.
    void dragCardTo(const std::string& code, Vec2 target) {
        world.drag(card(code)->getPosition(), target);
        world.seconds(0.4);
    }

    testing_support::TestWorld world;
};

} // namespace board_test
