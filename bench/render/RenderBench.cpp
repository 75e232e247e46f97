// A table of 52 cards with their shadows, drawn by the counting renderer: how many submissions a
// frame costs, and how long visiting the scene takes.
#include "cards/Card.h"
#include "cards/CardUtils.h"
#include "layout/GraphicsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

#include <benchmark/benchmark.h>

namespace {
// Draws one unchanging table of cards again and again and reports the average renderer work per
// frame. Launching the app builds the scene and hands it to the director; the benchmark loop then
// calls drawScene directly, without stepping the host, so game time does not advance between the
// measured drawings.
class TableApp final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(750, 1334);
        // Set before loadSprites so that the sprite files are looked up in these folders.
        engine::FileUtils::getInstance()->setSearchPaths({"res", "shared", "phone"});
        GraphicsManager::loadSprites();
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::RefPtr<engine::Node> layer = engine::Node::create();
        scene->addChild(layer);
        // Seven columns dealt 1..7 with the rest of the deck on the stock, the way a game starts.
        int dealt = 0;
        // Deals 1 + 2 + ... + 7 = 28 cards, leaving 24 for the stock loop.
        for (int column = 0; column < 7; ++column) {
            for (int i = 0; i <= column; ++i, ++dealt) {
                // 4 and 13 share no factor, so `dealt` from 0 to 51 gives every pair of type and
                // value exactly once: 0 gives type 1, value 1, and 13 gives type 2, value 1. Both
                // loops must therefore share the one counter.
                CardTypes type = CardTypes(1 + dealt % 4);
                auto card = Card::create(CardValues(1 + dealt % 13), type, CardUtils::getColorByType(type));
                // The last card of the last column lands at x = 53.5 + 642 = 695.5, y = 980 - 75 =
                // 905.
                card->appendToElement(layer.get(), {53.5f + 107 * column, 980 - 12.5f * i});
                card->setLocalZOrder(i + 1);
                // True just for the last card of each column, the one nothing covers.
                card->setFlipState(i == column);
                card->setShadow(TOP);
                card->setShadow(BOTTOM);
            }
        }
        // These cards share one position and get no setShadow call, unlike those in the columns.
        for (; dealt < 52; ++dealt) {
            CardTypes type = CardTypes(1 + dealt % 4);
            auto card = Card::create(CardValues(1 + dealt % 13), type, CardUtils::getColorByType(type));
            card->appendToElement(layer.get(), {53.5f, 1124});
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationScreenSizeChanged(int, int) override {}
};

void BM_DrawDealtTable(benchmark::State& state) {
    engine::FileUtils::getInstance()->setAssetRoot(KORVELLA_DEFAULT_ASSET_DIR);
    engine::HeadlessHost host({});
    TableApp app;
    if (!host.launch(app)) {
        state.SkipWithError("assets missing");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    // Drops whatever launching counted, so the averages cover the loop alone.
    renderer->resetCounters();
    for (auto _ : state) director->drawScene();
    const auto& c = renderer->getCounters();
    double frames = double(c.frames);
    state.counters["submissions/frame"] = double(c.drawSubmissions) / frames;
    state.counters["textureChanges/frame"] = double(c.textureChanges) / frames;
    state.counters["quads/frame"] = double(c.quads) / frames;
}
BENCHMARK(BM_DrawDealtTable);
} // namespace

BENCHMARK_MAIN();
