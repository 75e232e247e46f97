// What must hold on the board after every event, whatever the player did: every card once, piles
// and the card layer in agreement, the rules' order inside each pile, a score that is never
// negative.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class GameBoard;

namespace random_play {

// Checks the dump (StateDump::build) and the live board; returns "" when all holds, else one line
// naming what broke.
std::string checkInvariants(const nlohmann::json& dump, const GameBoard& board);

// When nothing moves and no finger is down: every column card stands on its column's line, the
// first one on the slot, and every foundation and waste card on its slot.
std::string checkSettledLayout(const nlohmann::json& dump);

} // namespace random_play
