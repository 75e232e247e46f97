// Headless test world.
#include "support/TestWorld.h"

#include "app/AppDelegate.h"
#include "daily/CalendarUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/RandomEngine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingServices.h"
#include "platform/plugins/DesktopAnalytics.h"
#include "platform/plugins/DesktopLeaderboards.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace testing_support {

namespace {
// Shows one empty scene at one design point per pixel, with the phone search paths; used by
// engine tests that build their own nodes.
class BareApp final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // The design size is set before the scene is created and run, so the empty scene starts
        // out at the size of the frame.
        director->setDesignResolutionSize(director->getFrameSize().width, director->getFrameSize().height);
        engine::FileUtils::getInstance()->setSearchPaths({"res", "shared", "phone"});
        director->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
    void applicationScreenSizeChanged(int w, int h) override {
        // Passes on the frame size only; the design size is not set again here as it is at launch.
        engine::Director::getInstance()->setFrameSize(engine::Size(float(w), float(h)));
    }
};

// mkdtemp creates the directory and overwrites the six X's in the string's own buffer, so the
// pattern can't be const. On failure it returns null, which becomes an empty string here; the
// destructor checks for that before it deletes anything.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvella-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
} // namespace

// The engine objects used here are shared by every world in the process, so paths, caches, seeds,
// date and effect log are all set afresh before the application launches at the end.
TestWorld::TestWorld(const WorldOptions& options) {
    dataDir_ = makeTempDir();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(KORVELLA_TEST_ASSET_DIR);
    files->setWritablePath(dataDir_);
    // Written once the writable path points at this world's folder and before the launch, so the
    // game starts with these settings.
    if (options.settingsFile) files->writeStringToFile(*options.settingsFile, files->getWritablePath() + "settings.json");
    files->resetMissingAssets();
    // Sheets of another screen class may be cached from an earlier world.
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::UserDefault::getInstance()->reload();
    engine::RandomEngine::getInstance()->seed(options.seed);
    engine::RandomEngine::getInstance()->setFixedSeedBase(options.seed);
    CalendarUtils::setFixedToday(CalendarUtils::parseDate(options.today));
    // The returned effects are dropped, so a test doesn't count those of an earlier world.
    engine::EffectLog::getInstance()->drain();

    // Recording doubles, each replaced by its desktop service where the options ask for it.
    plugins::RecordingServices::install();
    plugins::PluginRegistry* plugins = plugins::PluginRegistry::getInstance();
    if (options.desktopAnalytics) plugins->setAnalytics(std::make_unique<plugins::DesktopAnalytics>());
    if (options.localLeaderboards)
        plugins->setLeaderboards(std::make_unique<plugins::DesktopLeaderboards>());
    if (options.simulatedAds) plugins->setAds(std::make_unique<plugins::SimulatedAds>());

    engine::HeadlessConfig config;
    config.framePixels = options.frame;
    config.dpi = options.dpi;
    config.platform = options.platform;
    config.drawPixels = options.drawPixels;
    host_ = std::make_unique<engine::HeadlessHost>(config);
    if (options.launchGame) app_ = std::make_unique<AppDelegate>();
    else app_ = std::make_unique<BareApp>();
    // A constructor can't use ASSERT_TRUE, which returns from the function; after a failed launch
    // the test is marked failed but its body still runs.
    EXPECT_TRUE(host_->launch(*app_));
}

TestWorld::~TestWorld() {
    // The host goes before the application it launched, and both before the services and the data
    // folder they may still use.
    host_.reset(); // ends the scene and the per-frame services
    app_.reset();
    plugins::PluginRegistry::getInstance()->reset();
    engine::EffectLog::getInstance()->drain();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which would end the
    // program in a destructor.
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

void TestWorld::frames(int count) {
    for (int i = 0; i < count; ++i) host_->stepFrame();
}

// No frame passes between press and release, so the clock stands still; callers advance it to let
// animations play.
void TestWorld::tap(engine::Vec2 p) {
    host_->touchDown(0, p);
    host_->touchUp(0, p);
}

void TestWorld::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    // One step per frame at 60 frames a second: 0.2 s gives 12 steps. A duration of 0 still gives
    // one, which keeps the division below valid.
    long long steps = std::max(1LL, std::llround(seconds * 60));
    host_->touchDown(0, from);
    for (long long i = 1; i <= steps; ++i) {
        host_->stepFrame();
        // The last step has the fraction 12/12 = 1, so the finger is already at the target when it
        // lifts.
        host_->touchMove(0, from + (to - from) * (float(i) / float(steps)));
    }
    host_->touchUp(0, to);
}

} // namespace testing_support
