// A running board (see the board tests' fixture) with the helpers the rules tests share: the
// draw mode, undo as the HUD's undo button asks for it, drags onto piles and what the HUD shows.
#pragma once

#include "e2e_board/BoardFixture.h"
#include "game/UserActionManager.h"
#include "platform/engine/UserDefault.h"
#include "screens/GameUI.h"
#include "settings/SettingsManager.h"

#include <string>
#include <vector>

namespace rules_test {

using board_test::Arrangement;
using board_test::codeOf;
using board_test::tableCodes;
using engine::Vec2;

class RulesFixture : public board_test::BoardFixture {
protected:
    explicit RulesFixture(testing_support::WorldOptions options = {}) : BoardFixture(options) {}

    static void setThreeCardMode(bool on) {
        engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kThreeCardModeKey, on);
    }
    static void setAutoComplete(bool on) {
        engine::UserDefault::getInstance()->setBoolForKey(SettingsManager::kAutoCompleteKey, on);
    }

    UserActionManager* history() const { return game()->getUserActionManager(); }
    // The request of the HUD's undo button; then the cards settle.
    void undo(double settle = 1.0) {
        history()->undoLastUserAction();
        world.seconds(settle);
    }
    int score() const { return game()->getScore(); }
    std::string hudScore() const { return board()->getGameUI()->getScoreText(); }

    Vec2 foundationSlot(int k) const { return foundation(k)->getCardBack()->getPosition(); }
    Vec2 columnTop(int j) const {
        Card* top = column(j)->getLastAvailableCard();
        return top ? top->getPosition() : column(j)->getCardBack()->getPosition();
    }
    void dragToColumn(const std::string& code, int j) { dragCardTo(code, columnTop(j)); }
    void dragToFoundation(const std::string& code, int k) { dragCardTo(code, foundationSlot(k)); }
    // Turns the whole stock onto the waste, one tap per draw.
    void turnWholeStock() {
        while (!table().stock.empty())
            tapStock();
    }
    std::vector<std::string> shownCodes() const { return tableCodes(table().shownWaste()); }
    std::vector<std::string> discardedCodes() const {
        return tableCodes(std::span(table().waste).first(table().discardedCount()));
    }
    std::vector<std::string> stockCodes() const { return tableCodes(table().stock); }
    std::vector<std::string> columnCodes(int j) const {
        return tableCodes(table().columns[size_t(j)].cards);
    }
};

} // namespace rules_test
