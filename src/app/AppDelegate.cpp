// Start-up and lifecycle of the game.
#include "app/AppDelegate.h"

#include "app/SoundManager.h"
#include "layout/GraphicsManager.h"
#include "layout/ResolutionSetup.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/plugins/PluginRegistry.h"
#include "screens/GameBoard.h"

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    initMultipleResolutionsSupport();
    GraphicsManager::loadSprites();
    GraphicsManager::loadDailyChallengeGraphics();
    GraphicsManager::loadWinScreenGraphics();
    GraphicsManager::loadMenuGraphics();
    SoundManager::preloadSounds();
    director->runWithScene(GameBoard::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::AudioEngine::getInstance()->pauseAllEffects();
    if (auto* analytics = plugins::PluginRegistry::getInstance()->getAnalytics()) analytics->dispatchNow();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

void AppDelegate::applicationScreenSizeChanged(int width, int height) {
    engine::Director::getInstance()->setFrameSize(engine::Size(float(width), float(height)));
    initMultipleResolutionsSupport();
}

void AppDelegate::initMultipleResolutionsSupport() { ResolutionSetup::initMultipleResolutionsSupport(); }
