// The benchmarks' headless game.
#include "BenchWorld.h"

#include "app/AppDelegate.h"
#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "daily/CalendarUtils.h"
#include "game/GameManager.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/RandomEngine.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingServices.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bench {

// Brings up a complete game inside the benchmark process and tears it down again. The constructor
// first puts the engine's process-wide singletons (files, caches, preferences, random source,
// calendar) into a known state, then launches the app on a headless host. The input helpers feed
// touches to that host and advance its clock, and the queries read the live board through the
// GameManager singleton. Because this state is shared, a world must be destroyed before the next
// one is constructed.
BenchWorld::BenchWorld(const ScreenClass& screen, uint32_t seed) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvella-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so after this check `pattern` holds the real folder's
    // path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder");
    dataDir_ = pattern;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("KORVELLA_ASSETS");
    files->setAssetRoot(assets ? assets : KORVELLA_DEFAULT_ASSET_DIR);
    files->setWritablePath(dataDir_);
    files->resetMissingAssets();
    // Sheets of another screen class may be cached from the previous world.
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::UserDefault::getInstance()->reload();
    engine::RandomEngine::getInstance()->seed(seed);
    engine::RandomEngine::getInstance()->setFixedSeedBase(seed);
    // A fixed day keeps anything date-dependent the same whenever the benchmark runs.
    CalendarUtils::setFixedToday(CalendarUtils::parseDate("2024-03-15"));

    plugins::RecordingServices::install();

    engine::HeadlessConfig config;
    config.framePixels = screen.frame;
    config.platform = screen.platform;
    host_ = std::make_unique<engine::HeadlessHost>(config);
    app_ = std::make_unique<AppDelegate>();
    if (!host_->launch(*app_)) throw std::runtime_error("the game did not start");
}

BenchWorld::~BenchWorld() {
    // The host goes first, since it was launched with a reference to the app. Both go before the
    // steps below, which clear state the running game may still use.
    host_.reset();
    app_.reset();
    plugins::PluginRegistry::getInstance()->reset();
    engine::EffectLog::getInstance()->drain();
    std::error_code ignored;
    // The error_code overload reports a failed delete without throwing, which matters inside a
    // destructor.
    std::filesystem::remove_all(dataDir_, ignored);
}

GameManager* BenchWorld::game() const {
    return GameManager::getInstance();
}
GameBoard* BenchWorld::board() const {
    return game()->getGameBoard();
}

void BenchWorld::tap(engine::Vec2 p, double settle) {
    // Both events arrive with no frame between them; the game's clock moves only in the settling
    // time.
    host_->touchDown(0, p);
    host_->touchUp(0, p);
    seconds(settle);
}

void BenchWorld::drag(engine::Vec2 from, engine::Vec2 to, double settle) {
    constexpr int kSteps = 12;
    host_->touchDown(0, from);
    for (int i = 1; i <= kSteps; ++i) {
        host_->stepFrame();
        // The last step has factor 12/12, so the finger is already at `to` when it lifts. Dragging
        // from x = 100 to x = 220 moves 10 per frame.
        host_->touchMove(0, from + (to - from) * (float(i) / float(kSteps)));
    }
    host_->touchUp(0, to);
    seconds(settle);
}

void BenchWorld::deal(const Arrangement& arrangement) {
    game()->startNewGame(0, arrangement.layoutString(), false);
    seconds(1.5);
}

Card* BenchWorld::card(const std::string& code) const {
    for (const auto& c : board()->getDeck()->getAllCards()) {
        // Value character first, then suit, as in "TD"; the comparison is exact, so "td" finds
        // nothing.
        std::string own{CardUtils::getCharByValue(c->get_value()),
                        CardUtils::getCharByType(c->get_type())};
        if (own == code) return c.get();
    }
    return nullptr;
}

size_t BenchWorld::cardsHome() const {
    size_t home = 0;
    for (const auto& pile : board()->getSolutionPilesContainer()->getPiles())
        home += pile->getCardCount();
    return home;
}

// Counts cards, not actions: a card running two at once adds one.
size_t BenchWorld::cardsMoving() const {
    size_t moving = 0;
    for (const auto& c : board()->getDeck()->getAllCards())
        if (c->getNumberOfRunningActions() > 0) ++moving;
    return moving;
}

} // namespace bench
