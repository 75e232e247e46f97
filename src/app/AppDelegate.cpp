// Start-up and lifecycle of the game.
#include "app/AppDelegate.h"

#include "common/SoundManager.h"
#include "app/UUIDUtils.h"
#include "game/AdMobManager.h"
#include "game/GameManager.h"
#include "game/MyFacebookListener.h"
#include "layout/GraphicsManager.h"
#include "layout/ResolutionSetup.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/UserDefault.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/DesktopLeaderboards.h"
#include "platform/plugins/SimulatedAds.h"
#include "screens/AdPlaceholders.h"
#include "screens/GameBoard.h"
#include "screens/LeaderboardScreen.h"
#include "screens/WinScreen.h"
#include "settings/SettingsManager.h"

namespace {
const char* const kUserIdKey = SettingsManager::kUserIdKey;
constexpr int kAnalyticsDispatchSeconds = 30;
constexpr int kAdPlaceholdersZOrder = 1000;

void startAds() {
    AdMobManager* ads = AdMobManager::getInstance();
    ads->init();
    // A dismissed interstitial re-lays the screen at its current size before the next game.
    ads->setScreenSizeHandler([](int width, int height) {
        if (engine::Application* app = engine::Application::getInstance())
            app->applicationScreenSizeChanged(width, height);
    });
}
} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The services outlive the application object: they must not call listeners that are gone.
    plugins::PluginRegistry* plugins = plugins::PluginRegistry::getInstance();
    if (leaderboardListener) plugins->getLeaderboards()->setListener(nullptr);
    if (shareListener) plugins->getShare()->setListener(nullptr);
}

bool AppDelegate::applicationDidFinishLaunching() {
    initDirector();
    initMultipleResolutionsSupport();
    loadAssets();
    SoundManager::preloadSounds();
    startAds();
    setupAnalytics();
    runInitialScene();
    AdMobManager::getInstance()->requestBannerAds();
    plugins::PluginRegistry* plugins = plugins::PluginRegistry::getInstance();
    plugins->getLeaderboards()->init();
    // The local boards are shown on the game's own screen.
    if (auto* local = dynamic_cast<plugins::DesktopLeaderboards*>(plugins->getLeaderboards()))
        local->setPresenter(&LeaderboardScreen::present);
    leaderboardListener = std::make_unique<MyPlayCenterListener>();
    plugins->getLeaderboards()->setListener(leaderboardListener.get());
    plugins->getShare()->init();
    shareListener = std::make_unique<MyFacebookListener>(&WinScreen::makeShareRecord);
    plugins->getShare()->setListener(shareListener.get());
    reportDamagedSettings();
    return true;
}

std::vector<std::string> AppDelegate::imagesOfFirstFrame() {
    // The class decides the folder the images come from (chosen again once the window is made).
    initMultipleResolutionsSupport();
    // The largest two of the board: the felt, and the texture page of its folder (the cards).
    std::string felt = engine::FileUtils::getInstance()->fullPathForFilename("bg_fill.png");
    if (felt.empty()) return {};
    std::vector<std::string> paths{felt};
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (const engine::TexturePage* page = cache->getPage(felt.substr(0, felt.rfind('/') + 1)))
        if (engine::Texture2D* texture = cache->getPageTexture(*page))
            paths.push_back(texture->getPath());
    return paths;
}

void AppDelegate::reportDamagedSettings() {
    const std::string& problem = engine::UserDefault::getInstance()->getLoadProblem();
    if (!problem.empty()) engine::PlatformServices::get()->messageBox(problem, "Korvella");
}

void AppDelegate::initDirector() {
    engine::Director::getInstance()->setAnimationInterval(0.016666668);
}

void AppDelegate::initMultipleResolutionsSupport() {
    // The screen class is judged on the visible size, which follows the design resolution in
    // force, so it is judged each time from the one a first start has. The class is then a
    // function of the frame alone, for the window and the headless host alike: otherwise a phone
    // turned to landscape and back read as a tablet (its wide design resolution made the portrait
    // frame look large), laid the board out at tablet size and looked tablet frames up in the
    // phone sheets.
    const engine::Size initial = engine::Director::kInitialDesignSize;
    engine::Director::getInstance()->setDesignResolutionSize(initial.width, initial.height);
    // A design resolution can change the class it was chosen for (a low-density landscape screen
    // reads as a phone against the first design and as a tablet against the phone's landscape
    // one, and would get tablet metrics in a phone's design space). Choosing again from there
    // settles it: a larger design only ever reads as more of a tablet, so one more pass is a
    // fixed point.
    ResolutionUtils* resolution = ResolutionUtils::getInstance();
    for (int pass = 0; pass < 3; ++pass) {
        bool chosenForTablet = resolution->isTablet();
        ResolutionSetup::initMultipleResolutionsSupport();
        if (resolution->isTablet() == chosenForTablet) break;
    }
}

void AppDelegate::loadAssets() {
    GraphicsManager::loadSprites();
    GraphicsManager::loadDailyChallengeGraphics();
    GraphicsManager::loadWinScreenGraphics();
    GraphicsManager::loadMenuGraphics();
}

void AppDelegate::setupAnalytics() {
    plugins::AnalyticsService* analytics = plugins::PluginRegistry::getInstance()->getAnalytics();
    analytics->init();
    analytics->dispatchPeriodically(kAnalyticsDispatchSeconds);
    analytics->setUserId(getUserId());
    analytics->enableAdvertisingTracking(false);
}

void AppDelegate::runInitialScene() {
    initialScene = GameBoard::createScene();
    // The simulated ads service's placeholders, above the board and its screens.
    if (dynamic_cast<plugins::SimulatedAds*>(plugins::PluginRegistry::getInstance()->getAds()))
        if (engine::RefPtr<AdPlaceholders> ads = AdPlaceholders::create())
            initialScene->addChild(ads, kAdPlaceholdersZOrder);
    engine::Director::getInstance()->runWithScene(initialScene);
}

std::string AppDelegate::getUserId() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    std::string id = settings->getStringForKey(kUserIdKey, "");
    if (!id.empty()) return id;
    id = UUIDUtils::generate();
    settings->setStringForKey(kUserIdKey, id);
    return id;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::AudioEngine::getInstance()->pauseAllEffects();
    plugins::PluginRegistry::getInstance()->getAnalytics()->dispatchNow();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    // The game plays no background music, so only the effects resume.
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::applicationScreenSizeChanged(int width, int height) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    engine::Director::getInstance()->setFrameSize(engine::Size(float(width), float(height)));
    initMultipleResolutionsSupport();
    // A size change can move the screen to the other class (a window resized, a rotation at a
    // density where landscape reads as a tablet): its sheets hold other frames, at another scale,
    // so they are loaded again before the board looks its frames up.
    if (files->getSearchPaths() != searchPaths) {
        engine::SpriteFrameCache::getInstance()->removeAll();
        loadAssets();
    }
    if (GameBoard* board = GameManager::getInstance()->getGameBoard())
        board->applicationScreenSizeChanged();
    // The local leaderboards sit on the scene beside the board, so they are re-laid here.
    if (LeaderboardScreen* leaderboards = LeaderboardScreen::getShown())
        leaderboards->applicationScreenSizeChanged();
}
