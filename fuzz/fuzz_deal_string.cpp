// Deal strings of the three resets: a daily challenge's deal (laid out in layout order), the
// restart that deals it again, and a random deal after it; and the same text read by the
// solver's two deal readers. Whatever the text, nothing breaks: a refused deal starts no game.
#include "FuzzWorld.h"

#include "rules/DealString.h"
#include "game/GameManager.h"
#include "game/GameType.h"
#include "platform/headless/HeadlessHost.h"
#include "solver/Deal.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string deal(reinterpret_cast<const char*>(data), size);
    for (int pair : rules::DealString::layoutOrderPairs(deal.size()))
        FUZZ_CHECK(pair >= 0 && size_t(pair) < deal.size() / 2, "a layout pair outside the string");
    std::string error;
    solver::Deal::fromLayoutOrder(deal, &error);
    solver::Deal::fromDeckOrder(deal, &error);

    engine::HeadlessHost& host = fuzz::game();
    GameManager* game = GameManager::getInstance();
    game->startNewGame(int(fuzz::mix(data, size, 1) % 1000), deal, false);
    host.advance(0.2);
    game->startNewGame(DealRequest::kSameDeal, "", false);
    host.advance(0.1);
    game->startNewGame(DealRequest::kRandomDeal, "", false);
    host.advance(0.05);
    return 0;
}
