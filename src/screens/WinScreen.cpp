// The win screen stand-in.
#include "screens/WinScreen.h"

#include "game/GameManager.h"
#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"
#include "screens/GameBoard.h"
#include "screens/GameUI.h"

using engine::Color4B;
using engine::Vec2;

namespace {
const char* const kFont = "fonts/AvenirNextCondensed-DemiBold.ttf";
const Color4B kEffectGreen{1, 43, 20, 230};
} // namespace

engine::RefPtr<WinScreen> WinScreen::create() {
    return engine::makeRef<WinScreen>();
}

WinScreen::~WinScreen() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
}

void WinScreen::setupWinScreen() {
    if (!isSetUp) {
        bool tablet = ResolutionUtils::getInstance()->isTablet();
        float size = tablet ? 80 : 56;
        background = engine::LayerColor::create({0, 0, 0, 150});
        addChild(background, 0);
        headline = engine::Label::createWithTTF("You won!", kFont, size);
        headline->setTextColor({241, 206, 63, 255});
        headline->enableOutline(kEffectGreen, tablet ? 3 : 2);
        headline->enableShadow(kEffectGreen, {0, -2});
        addChild(headline, 1);
        result = engine::Label::createWithTTF("", kFont, size * 0.6f, engine::Size(),
                                              engine::TextHAlignment::CENTER);
        result->setTextColor({255, 255, 255, 255});
        result->enableShadow(kEffectGreen, {0, -2});
        addChild(result, 1);
        mainButtonLabel = engine::Label::createWithTTF("Play again", kFont, size * 0.7f);
        mainButtonLabel->setTextColor({255, 255, 255, 255});
        mainButton = engine::LayerColor::create({24, 110, 62, 235});
        addChild(mainButton, 1);
        mainButton->addChild(mainButtonLabel);
        isSetUp = true;
    }
    mainButtonLabel->setString(gameType == 1 ? "Continue" : "Play again");
    // The end score replaces the points, then the high score is settled.
    GameManager* game = GameManager::getInstance();
    game->calculateEndScore();
    bool newHighScore = game->isCurrentScoreHighScore();
    int highScore = game->saveAndGetHighScore();
    shown.moves = std::to_string(game->getSteps());
    shown.time = GameUI::createNiceTimeString(game->getTime());
    shown.score = std::to_string(game->getScore());
    shown.highScoreLabel = newHighScore ? "New high score!" : "Best";
    shown.highScore = std::to_string(highScore);
    result->setString("Moves " + shown.moves + "   Time " + shown.time + "   Score " + shown.score + "\n" +
                      shown.highScoreLabel + (newHighScore ? "" : " " + shown.highScore));
    repositionSprites();
    setupTouchListener();
}

void WinScreen::repositionSprites() {
    if (!isSetUp) return;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    background->setContentSize(visible);
    headline->setPosition(0.5f * visible.width, 0.6f * visible.height);
    result->setPosition(0.5f * visible.width, 0.53f * visible.height);
    engine::Size label = mainButtonLabel->getContentSize();
    engine::Size button(label.width + 2 * label.height, 2 * label.height);
    mainButton->setContentSize(button);
    mainButton->setPosition(0.5f * (visible.width - button.width),
                            0.45f * visible.height - 0.5f * button.height);
    mainButtonLabel->setPosition(0.5f * button.width, 0.5f * button.height);
}

void WinScreen::setupTouchListener() {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!getMainButtonBox().containsPoint(touch->getLocation())) return;
        if (GameBoard* board = GameManager::getInstance()->getGameBoard()) board->closeWinScreen();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void WinScreen::closeWinScreen() {
    if (listener)
        engine::Director::getInstance()->getTouchDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
    if (getParent()) removeFromParent();
}

void WinScreen::applicationScreenSizeChanged() {
    repositionSprites();
}

engine::Rect WinScreen::getMainButtonBox() const {
    if (!mainButton) return {};
    engine::Rect box = mainButton->getBoundingBox();
    Vec2 origin = getParent() ? convertToWorldSpace(box.origin) : box.origin;
    return {origin.x, origin.y, box.size.width, box.size.height};
}
