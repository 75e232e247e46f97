// A frame is drawn only when the picture changed: every kind of change to the running scene asks
// for one, changes elsewhere and settled frames do not, actions and timers tell the host when it
// may sleep, and nothing is drawn in the background.
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using engine::RefPtr;

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

uint64_t framesDrawn() {
    return director()->getRenderer()->getCounters().frames;
}

// A bare scene holding a sprite with a child, a label, and a sprite that is on no scene.
class Redraw : public ::testing::Test {
public: // the table of changes below reaches in
    Redraw() {
        sheet = engine::Texture2D::createRenderTarget(64, 64);
        otherFrame = engine::SpriteFrame::create(sheet, engine::Rect(8, 8, 8, 8));
        sprite = spriteOf(engine::Rect(0, 0, 8, 8));
        child = spriteOf(engine::Rect(0, 0, 8, 8));
        sprite->addChild(child);
        label =
            engine::Label::createWithTTF("Moves: 0", "fonts/AvenirNextCondensed-DemiBold.ttf", 20);
        offScene = spriteOf(engine::Rect(0, 0, 8, 8));
        scene()->addChild(sprite, 1);
        scene()->addChild(label, 2);
        settle();
    }

    RefPtr<engine::Sprite> spriteOf(const engine::Rect& rect) {
        RefPtr<engine::Sprite> s =
            engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(sheet, rect));
        s->setPosition(20, 20);
        return s;
    }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    // Steps frames until one is not drawn.
    void settle() {
        for (int i = 0; i < 10 && (world.frames(1), director()->wasLastFrameDrawn()); ++i) {
        }
        ASSERT_FALSE(director()->wasLastFrameDrawn());
    }

    testing_support::TestWorld world{{.frame = {200, 200}, .launchGame = false}};
    RefPtr<engine::Texture2D> sheet;
    RefPtr<engine::SpriteFrame> otherFrame;
    RefPtr<engine::Sprite> sprite, child, offScene;
    RefPtr<engine::Label> label;
};

struct Change {
    const char* name;
    std::function<void(Redraw&)> apply;
    bool redraws;
};

// One drawn frame follows a change to the running scene, and only then.
TEST_F(Redraw, EachChangeToTheSceneDrawsOneFrameAndNothingElseDoes) {
    const Change changes[] = {
        {"nothing", [](Redraw&) {}, false},
        {"move", [](Redraw& t) { t.sprite->setPosition(30, 20); }, true},
        {"move to where it is", [](Redraw& t) { t.sprite->setPosition(t.sprite->getPosition()); },
         false},
        {"move a child", [](Redraw& t) { t.child->setPosition(5, 5); }, true},
        {"scale", [](Redraw& t) { t.sprite->setScale(2); }, true},
        {"scale to what it is",
         [](Redraw& t) { t.sprite->setScale(t.sprite->getScaleX(), t.sprite->getScaleY()); },
         false},
        {"rotate", [](Redraw& t) { t.sprite->setRotation(15); }, true},
        {"anchor",
         [](Redraw& t) {
             t.sprite->setAnchorPoint({0, 0});
         },
         true},
        {"content size",
         [](Redraw& t) {
             t.sprite->setContentSize({4, 4});
         },
         true},
        {"hide", [](Redraw& t) { t.child->setVisible(false); }, true},
        {"hide what is hidden", [](Redraw& t) { t.child->setVisible(false); }, false},
        {"fade", [](Redraw& t) { t.sprite->setOpacity(128); }, true},
        {"tint",
         [](Redraw& t) {
             t.sprite->setColor({255, 0, 0});
         },
         true},
        {"cascade", [](Redraw& t) { t.sprite->setCascadeOpacityEnabled(true); }, true},
        {"reorder", [](Redraw& t) { t.sprite->setLocalZOrder(5); }, true},
        {"add a child", [](Redraw& t) { t.sprite->addChild(t.spriteOf(engine::Rect(0, 0, 4, 4))); },
         true},
        {"remove a child", [](Redraw& t) { t.child->removeFromParent(); }, true},
        {"sprite frame", [](Redraw& t) { t.sprite->setSpriteFrame(t.otherFrame); }, true},
        {"same sprite frame", [](Redraw& t) { t.sprite->setSpriteFrame(t.otherFrame); }, false},
        {"blend", [](Redraw& t) { t.sprite->setBlendFunc(engine::BlendFunc::additive()); }, true},
        {"flip", [](Redraw& t) { t.sprite->setFlippedX(true); }, true},
        {"label text", [](Redraw& t) { t.label->setString("Moves: 1"); }, true},
        {"same label text", [](Redraw& t) { t.label->setString("Moves: 1"); }, false},
        {"label colour",
         [](Redraw& t) {
             t.label->setTextColor({255, 0, 0, 255});
         },
         true},
        {"a node on no scene", [](Redraw& t) { t.offScene->setPosition(90, 90); }, false},
        {"a child of a node on no scene",
         [](Redraw& t) { t.offScene->addChild(t.spriteOf(engine::Rect(0, 0, 4, 4))); }, false},
        {"the node on no scene joins the scene", [](Redraw& t) { t.scene()->addChild(t.offScene); },
         true},
        {"a render target drawn into",
         [](Redraw&) {
             RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(8, 8);
             target->begin();
             target->end();
         },
         true},
        {"resize", [](Redraw& t) { t.world.host().resize(300, 300); }, true},
        {"scene replaced", [](Redraw&) { director()->replaceScene(engine::Scene::create()); },
         true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        uint64_t before = framesDrawn();
        change.apply(*this);
        world.frames(1);
        EXPECT_EQ(director()->wasLastFrameDrawn(), change.redraws);
        EXPECT_EQ(framesDrawn() - before, change.redraws ? 1u : 0u);
        world.frames(1);
        EXPECT_FALSE(director()->wasLastFrameDrawn()) << "a second frame for one change";
    }
}

TEST_F(Redraw, AnActionDrawsEveryFrameOnlyWhileItChangesSomething) {
    sprite->runAction(engine::MoveTo::create(0.25f, {60, 20}));
    EXPECT_EQ(director()->secondsUntilWork(), 0);
    uint64_t before = framesDrawn();
    world.frames(15); // the move's 0.25 s
    EXPECT_EQ(framesDrawn() - before, 15u);
    world.frames(1);
    EXPECT_FALSE(director()->wasLastFrameDrawn());

    // A wait changes nothing on screen, yet the loop must keep stepping frames for it.
    bool called = false;
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create([&called] { called = true; })}));
    before = framesDrawn();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(director()->secondsUntilWork(), 0);
        world.frames(1);
    }
    EXPECT_EQ(framesDrawn(), before);
    world.frames(20);
    EXPECT_TRUE(called);
    EXPECT_TRUE(std::isinf(director()->secondsUntilWork()));
}

TEST_F(Redraw, TheHostMaySleepUntilTheNextTimerIsDue) {
    EXPECT_TRUE(std::isinf(director()->secondsUntilWork()));
    int ticks = 0;
    sprite->schedule([&ticks](float) { ++ticks; }, 1.0f, "clock");
    EXPECT_NEAR(director()->secondsUntilWork(), 1.0, 1e-3);
    world.frames(30);
    EXPECT_NEAR(director()->secondsUntilWork(), 0.5, 1e-3);
    world.frames(30);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(director()->secondsUntilWork(), 1.0, 1e-3);

    // The soonest timer counts; a once-only timer by its delay.
    child->scheduleOnce([](float) {}, 0.25f, "soon");
    EXPECT_NEAR(director()->secondsUntilWork(), 0.25, 1e-3);
    child->unschedule("soon");
    // A paused target's timers wait with it.
    director()->getScheduler()->pauseTarget(sprite.get());
    EXPECT_TRUE(std::isinf(director()->secondsUntilWork()));
    director()->getScheduler()->resumeTarget(sprite.get());
    // Something called every frame leaves no sleep at all; nor does a change waiting to be drawn.
    child->scheduleUpdate();
    EXPECT_EQ(director()->secondsUntilWork(), 0);
    child->unscheduleUpdate();
    EXPECT_GT(director()->secondsUntilWork(), 0);
    // While the frame loop is stopped nothing runs, so nothing is due.
    director()->stopAnimation();
    EXPECT_TRUE(std::isinf(director()->secondsUntilWork()));
    director()->startAnimation();
}

TEST_F(Redraw, NothingIsDrawnInTheBackgroundAndTheReturnDrawsAFrame) {
    world.host().enterBackground();
    uint64_t before = framesDrawn();
    sprite->setPosition(80, 80);
    world.frames(10);
    EXPECT_EQ(framesDrawn(), before);
    EXPECT_FALSE(director()->wasLastFrameDrawn());
    world.host().enterForeground();
    world.frames(1);
    EXPECT_TRUE(director()->wasLastFrameDrawn());
    world.frames(1);
    EXPECT_FALSE(director()->wasLastFrameDrawn());
    // Coming back redraws even when nothing changed meanwhile: the window may have lost its
    // picture.
    world.host().enterBackground();
    world.frames(5);
    world.host().enterForeground();
    world.frames(1);
    EXPECT_TRUE(director()->wasLastFrameDrawn());
}

} // namespace
