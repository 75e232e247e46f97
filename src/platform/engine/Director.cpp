// Director: resolution policy, scenes, and the order of work in a frame.
#include "platform/engine/Director.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TouchDispatcher.h"

#include <cmath>
#include <limits>

namespace engine {

// Ties the screen mapping, the running scene and the frame clock to one process-wide object. A
// frame is advanced by tick, which runs actions and then the scheduler, and is drawn separately by
// drawScene, which passes the renderer to the running scene. Changes of size or scene and a
// restarted loop raise the static redraw flag; drawing or settling clears it. Since tick resets
// lastFrameDrawn_, drawing or settling has to come after the tick it belongs to.
Director* Director::getInstance() {
    static Director* instance = new Director(); // lives for the whole process
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

void Director::setFrameSize(Size framePixels) {
    frameSize_ = framePixels;
    updateVisibleSize();
    setNeedsRedraw();
}

void Director::setDesignResolutionSize(float width, float height) {
    designSize_ = Size(width, height);
    updateVisibleSize();
    setNeedsRedraw();
}

// A 1125x2436 frame with a design width of 750 gives scale 1.5 and a visible height of 1624, which
// also overwrites the design height.
void Director::updateVisibleSize() {
    // Fixed width: the frame width maps onto the design width; the height follows the aspect.
    if (designSize_.width <= 0 || frameSize_.width <= 0) return;
    scale_ = frameSize_.width / designSize_.width;
    visibleSize_ = Size(designSize_.width, std::ceil(frameSize_.height / scale_));
    designSize_.height = visibleSize_.height;
}

Vec2 Director::convertToGL(Vec2 framePoint) const {
    // With scale 1.5 and a frame 2436 pixels high, pixel (150, 0) becomes point (100, 1624).
    return {framePoint.x / scale_, (frameSize_.height - framePoint.y) / scale_};
}

void Director::runWithScene(RefPtr<Scene> scene) { replaceScene(std::move(scene)); }

void Director::replaceScene(RefPtr<Scene> scene) {
    // This reference keeps the old scene alive through onExit and cleanup, when runningScene_
    // already names the new one.
    RefPtr<Scene> old = runningScene_;
    runningScene_ = std::move(scene);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    if (runningScene_) runningScene_->onEnter();
    setNeedsRedraw();
}

void Director::startAnimation() {
    animating_ = true;
    setNeedsRedraw(); // what was shown before the background may be gone
}

void Director::tick(float dt) {
    lastFrameDrawn_ = false;
    if (!animating_) return;
    actionManager_->update(dt);
    scheduler_->update(dt);
    ++totalFrames_;
    totalTime_ += dt;
}

bool Director::drawScene(const std::string& capturePath) {
    // Without a renderer the redraw request stays pending.
    if (!renderer_) return false;
    // Cleared first: a change made while drawing (there should be none) asks for another frame.
    needsRedraw_ = false;
    lastFrameDrawn_ = true;
    renderer_->beginFrame(visibleSize_, Color4B{0, 0, 0, 255});
    if (runningScene_) runningScene_->visit(*renderer_, Affine{}, 255, Color3B{});
    return renderer_->endFrame(capturePath);
}

void Director::settleWithoutDrawing() {
    lastFrameDrawn_ = needsRedraw_;
    needsRedraw_ = false;
}

double Director::secondsUntilWork() const {
    if (!animating_) return std::numeric_limits<double>::infinity();
    if (actionManager_->getNumberOfRunningActions() > 0) return 0;
    return scheduler_->secondsUntilDue();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

void Director::reset() {
    // The scene exits before the services are emptied, so anything it schedules on the way out is
    // dropped too. The renderer, sizes and animation interval are kept.
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllEventListeners();
    touchDispatcher_ = std::make_unique<TouchDispatcher>(); // forgets touches still down
    animating_ = true;
    needsRedraw_ = true;
    lastFrameDrawn_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
}

} // namespace engine
