// What a frame of each scene costs the game: CPU per frame (the benchmark's time per iteration,
// one iteration being one 1/60 s frame as the host runs it) and, per drawn frame, the draw
// submissions, quads and texture changes of the counting renderer, at phone and tablet class.
//
// `drawn` is the share of frames that were drawn at all; when none was, the counters are those
// of one extra frame drawn after the run (what the scene costs whenever it is drawn). `texMiB` is
// the texture memory held at the end, `texPeakMiB` the most held at any time in the measured
// frames.
// RestDrawn forces a drawing every frame: the cost a drawn frame has at rest, the yardstick of
// the win animation's frames.
#include "BenchWorld.h"

#include "cards/Card.h"
#include "game/GameManager.h"
#include "piles/Column.h"
#include "piles/ColumnsContainer.h"
#include "piles/Deck.h"
#include "piles/SolutionPilesContainer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"
#include "platform/plugins/FrameStep.h"
#include "rules/Rules.h"
#include "screens/GameBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using bench::Arrangement;
using testing_support::homeRun;
using bench::BenchWorld;
using bench::ScreenClass;
using engine::Vec2;

engine::Renderer* renderer() {
    return engine::Director::getInstance()->getRenderer();
}

// Tallies the renderer's counters over the measured frames only (resets excluded).
class Tally {
public:
    void begin() {
        start_ = renderer()->getCounters();
        renderer()->resetPeakTextureBytes();
    }
    void end() {
        peakBytes_ = std::max(peakBytes_, renderer()->getPeakTextureBytes());
        const auto& now = renderer()->getCounters();
        total_.drawSubmissions += now.drawSubmissions - start_.drawSubmissions;
        total_.textureChanges += now.textureChanges - start_.textureChanges;
        total_.quads += now.quads - start_.quads;
        total_.frames += now.frames - start_.frames;
    }
    void report(benchmark::State& state) const {
        engine::Renderer::Counters per = total_;
        double frames = double(total_.frames);
        if (total_.frames == 0) {
            engine::Director::getInstance()->drawScene();
            per = renderer()->getLastFrameCounters();
            frames = 1;
        }
        double steps = double(state.iterations());
        state.counters["drawn"] = steps > 0 ? double(total_.frames) / steps : 0;
        state.counters["draws"] = double(per.drawSubmissions) / frames;
        state.counters["quads"] = double(per.quads) / frames;
        state.counters["texChanges"] = double(per.textureChanges) / frames;
        state.counters["texMiB"] = double(renderer()->getTextureBytes()) / (1024.0 * 1024.0);
        uint64_t peak = std::max(peakBytes_, renderer()->getPeakTextureBytes());
        state.counters["texPeakMiB"] = double(peak) / (1024.0 * 1024.0);
    }

private:
    engine::Renderer::Counters start_;
    engine::Renderer::Counters total_;
    uint64_t peakBytes_ = 0;
};

// Runs the benchmark's frames. A scene with a window (frames > 0) is set up again, off the clock,
// once that many frames have run or once `active` says it is over.
void runFrames(benchmark::State& state, BenchWorld& world, int window,
               const std::function<void()>& setUp, const std::function<bool()>& active = {},
               const std::function<void()>& beforeFrame = {}) {
    Tally tally;
    int left = window;
    setUp();
    tally.begin();
    for (auto _ : state) {
        if (window > 0 && (left == 0 || (active && !active()))) {
            state.PauseTiming();
            tally.end();
            setUp();
            left = window;
            tally.begin();
            state.ResumeTiming();
        }
        if (beforeFrame) beforeFrame();
        world.host().stepFrame();
        --left;
    }
    tally.end();
    tally.report(state);
}

// ---- scenes -----------------------------------------------------------------------------------

void BM_Rest(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    runFrames(state, world, 0, [&] { world.seconds(2.0); });
}

void BM_RestDrawn(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(2.0);
    engine::Director* director = engine::Director::getInstance();
    Tally tally;
    tally.begin();
    for (auto _ : state) {
        plugins::stepFrame(&world.app(), float(engine::HeadlessHost::kFrameSeconds));
        director->drawScene();
    }
    tally.end();
    tally.report(state);
}

// Frames 6 to 36 of a new random deal (0.1 s to 0.6 s, cards in flight).
void BM_MidDeal(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    runFrames(state, world, 30, [&] {
        world.game()->startNewGame();
        world.seconds(0.1);
    });
}

// Column 0 ends as a run of twelve, KS down to 2D: the queen to the seven come from the tops of
// columns 1..6, the six to the two from the cards they uncover.
Arrangement twelveRun() {
    Arrangement a;
    a.columns[0] = {"KS"};
    a.columns[1] = {"6D", "QH"};
    a.columns[2] = {"5S", "JC"};
    a.columns[3] = {"4H", "TD"};
    a.columns[4] = {"3C", "9S"};
    a.columns[5] = {"2D", "8H"};
    a.columns[6] = {"7C"};
    return a;
}

void BM_DragTwelve(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(1.0);
    world.deal(twelveRun());
    Column* target = world.board()->getColumnsContainer()->getColumn(0);
    for (const char* code : {"QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"}) {
        Card* card = world.card(code);
        Card* onto = target->getLastAvailableCard();
        world.drag(card->getPosition(),
                   onto->getPosition() + Vec2(0, -0.25f * onto->getContentSize().height));
    }
    if (target->getCardCount() != 12) {
        state.SkipWithError("the run of twelve was not built");
        return;
    }
    // The king shows only its top strip above the queen.
    Card* king = world.card("KS");
    Vec2 start = king->getPosition();
    Vec2 grip = start + Vec2(0, 0.4f * king->getContentSize().height);
    world.host().touchDown(0, grip);
    int frame = 0;
    Vec2 finger = grip;
    runFrames(
        state, world, 0, [] {}, {},
        [&] {
            // Round and round a circle below the grip, a new finger position every frame.
            float t = float(frame++ % 120) / 120.0f * 6.2831853f;
            finger = grip + Vec2(120 * std::cos(t), -200 + 120 * std::sin(t));
            world.host().touchMove(0, finger);
        });
    // The run must have followed the finger for the figures to mean anything.
    Vec2 moved = king->getPosition() - start, wanted = finger - grip;
    if (std::abs(moved.x - wanted.x) > 1 || std::abs(moved.y - wanted.y) > 1)
        state.SkipWithError("the run did not follow the finger");
}

// Plays homeRun() until the automatic finish starts; false when it does not.
bool playToAutomaticFinish(BenchWorld& world) {
    world.deal(homeRun());
    Deck* deck = world.board()->getDeck();
    for (int i = 0; i < 24; ++i) {
        world.tap(deck->getCardBack()->getPosition());
        world.tap(deck->getLastAvailableCard()->getPosition());
    }
    GameManager* game = world.game();
    for (int guard = 0; guard < 52 && !game->isAutoCompleteRunning(); ++guard) {
        Card* fits = nullptr;
        for (const auto& column : world.board()->getColumnsContainer()->getColumns()) {
            Card* top = column->getLastAvailableCard();
            for (const auto& pile : world.board()->getSolutionPilesContainer()->getPiles()) {
                if (!top || fits) break;
                Card* home = pile->getLastAvailableCard();
                std::vector<rules::Card> onTop;
                if (home) onTop = {home->identity()};
                if (rules::Rules::acceptsOnFoundation(onTop, top->identity())) fits = top;
            }
        }
        if (!fits) return false;
        world.host().touchDown(0, fits->getPosition());
        world.host().touchUp(0, fits->getPosition());
        // Stop at the frame the finish starts, so that its first steps are measured.
        for (int f = 0; f < 30 && !game->isAutoCompleteRunning(); ++f)
            world.host().stepFrame();
    }
    return game->isAutoCompleteRunning();
}

// Frames from the start of the automatic finish to the one that opens the win screen, the same
// every time (the headless clock); 0 when the finish does not start or the screen does not open.
int framesToWinScreen(const ScreenClass& screen) {
    BenchWorld world(screen);
    world.seconds(1.0);
    if (!playToAutomaticFinish(world)) return 0;
    for (int frames = 1; frames <= 600; ++frames) {
        world.host().stepFrame();
        if (world.game()->getPhase() == GamePhase::Won) return frames;
    }
    return 0;
}

// The automatic finish up to the frame that ends it: that frame opens the win screen (results
// saved, its labels made), a cost of its own measured by BM_WinScreenOpening.
void BM_AutomaticFinish(benchmark::State& state, ScreenClass screen) {
    const int toWin = framesToWinScreen(screen);
    if (toWin < 2) {
        state.SkipWithError("the automatic finish did not start or end");
        return;
    }
    std::optional<BenchWorld> world;
    auto setUp = [&] {
        world.reset();
        world.emplace(screen);
        world->seconds(1.0);
        playToAutomaticFinish(*world);
    };
    setUp(); // runFrames sets it up again; the world must exist when it is handed over
    runFrames(state, *world, std::min(60, toWin - 1), setUp,
              [&] { return world->game()->isAutoCompleteRunning(); });
    state.counters["frames"] = std::min(60, toWin - 1);
}

// The frame in which the automatic finish ends and the win screen opens.
void BM_WinScreenOpening(benchmark::State& state, ScreenClass screen) {
    const int toWin = framesToWinScreen(screen);
    if (toWin < 1) {
        state.SkipWithError("the win screen did not open");
        return;
    }
    std::optional<BenchWorld> world;
    bool opened = true;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world.emplace(screen);
        world->seconds(1.0);
        playToAutomaticFinish(*world);
        for (int f = 1; f < toWin; ++f) world->host().stepFrame();
        state.ResumeTiming();
        world->host().stepFrame();
        opened = opened && world->game()->getPhase() == GamePhase::Won;
    }
    if (!opened) state.SkipWithError("the win screen did not open in its frame");
    state.counters["texMiB"] = double(renderer()->getTextureBytes()) / (1024.0 * 1024.0);
}

// The win animation, `second` seconds after the win screen opened: 60 frames from then on.
void BM_WinAnimation(benchmark::State& state, ScreenClass screen, double second) {
    std::optional<BenchWorld> world;
    bool won = true;
    auto setUp = [&] {
        world.reset();
        world.emplace(screen);
        world->seconds(1.0);
        won = playToAutomaticFinish(*world) && won;
        for (int f = 0; f < 600 && world->game()->getPhase() != GamePhase::Won; ++f)
            world->host().stepFrame();
        won = won && world->game()->getPhase() == GamePhase::Won;
        world->seconds(second);
    };
    setUp();
    if (!won) {
        state.SkipWithError("the game was not won");
        return;
    }
    runFrames(state, *world, 60, setUp);
}

// The settings menu over the board: its first 20 frames (fading in), then open and at rest.
void BM_SettingsMenuOpening(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(2.0);
    runFrames(state, world, 20, [&] {
        if (world.board()->isSettingsMenuOpen()) {
            world.board()->closeSettingsScreen();
            world.seconds(1.0);
        }
        world.board()->openSettingsScreen();
    });
}

void BM_SettingsMenu(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(2.0);
    world.board()->openSettingsScreen();
    runFrames(state, world, 0, [&] { world.seconds(1.0); });
    if (!world.board()->isSettingsMenuOpen()) state.SkipWithError("the settings menu did not open");
}

// The daily challenge calendar over the board: its first 20 frames, then open and at rest.
void BM_CalendarOpening(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(2.0);
    runFrames(state, world, 20, [&] {
        if (world.board()->isCalendarShown()) {
            world.board()->closeDailyChallengeScreen();
            world.seconds(1.0);
        }
        world.board()->openDailyChallengeScreen(false);
    });
}

void BM_Calendar(benchmark::State& state, ScreenClass screen) {
    BenchWorld world(screen);
    world.seconds(2.0);
    world.board()->openDailyChallengeScreen(false);
    runFrames(state, world, 0, [&] { world.seconds(1.0); });
    if (!world.board()->isCalendarShown()) state.SkipWithError("the calendar did not open");
}

// The screens in turn over one board: the settings menu, the calendar, then a won game's win
// screen for 2 s. `texPeakMiB` is the most held at any time of it: what a session holds at its
// most, a closed screen's images given back.
void BM_ScreensInTurn(benchmark::State& state, ScreenClass screen) {
    std::optional<BenchWorld> world;
    uint64_t peak = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world.emplace(screen);
        world->seconds(2.0);
        renderer()->resetPeakTextureBytes();
        state.ResumeTiming();
        GameBoard* board = world->board();
        board->openSettingsScreen();
        world->seconds(1.0);
        board->closeSettingsScreen();
        world->seconds(1.0);
        board->openDailyChallengeScreen(false);
        world->seconds(1.0);
        board->closeDailyChallengeScreen();
        world->seconds(1.0);
        won = playToAutomaticFinish(*world) && won;
        for (int f = 0; f < 600 && world->game()->getPhase() != GamePhase::Won; ++f)
            world->host().stepFrame();
        won = won && world->game()->getPhase() == GamePhase::Won;
        world->seconds(2.0);
        peak = std::max(peak, renderer()->getPeakTextureBytes());
    }
    if (!won) state.SkipWithError("the game was not won");
    state.counters["texMiB"] = double(renderer()->getTextureBytes()) / (1024.0 * 1024.0);
    state.counters["texPeakMiB"] = double(peak) / (1024.0 * 1024.0);
}

constexpr ScreenClass kPhone = bench::kPhone;
constexpr ScreenClass kTablet = bench::kTablet;

BENCHMARK_CAPTURE(BM_Rest, phone, kPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Rest, tablet, kTablet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RestDrawn, phone, kPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RestDrawn, tablet, kTablet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MidDeal, phone, kPhone)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_MidDeal, tablet, kTablet)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_DragTwelve, phone, kPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragTwelve, tablet, kTablet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AutomaticFinish, phone, kPhone)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);
BENCHMARK_CAPTURE(BM_AutomaticFinish, tablet, kTablet)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);
BENCHMARK_CAPTURE(BM_WinScreenOpening, phone, kPhone)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_WinScreenOpening, tablet, kTablet)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_SettingsMenuOpening, phone, kPhone)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_SettingsMenuOpening, tablet, kTablet)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_SettingsMenu, phone, kPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SettingsMenu, tablet, kTablet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CalendarOpening, phone, kPhone)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_CalendarOpening, tablet, kTablet)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_Calendar, phone, kPhone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Calendar, tablet, kTablet)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WinAnimation, phone_0s, kPhone, 0.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, tablet_0s, kTablet, 0.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, phone_1s, kPhone, 1.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, tablet_1s, kTablet, 1.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, phone_2s, kPhone, 2.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, tablet_2s, kTablet, 2.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, phone_5s, kPhone, 5.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, tablet_5s, kTablet, 5.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, phone_20s, kPhone, 20.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_WinAnimation, tablet_20s, kTablet, 20.0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

BENCHMARK_CAPTURE(BM_ScreensInTurn, phone, kPhone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ScreensInTurn, tablet, kTablet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
