// The director: screen and design resolution, the running scene, the frame loop's clock, and the
// engine's per-frame services (scheduler, action manager, touch dispatcher, renderer).
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();

    // Screen. The frame is the window in pixels; with a design resolution set, the fixed-width
    // policy maps frame width to design width and derives the visible height (rounded up).
    void setFrameSize(Size framePixels);
    Size getFrameSize() const { return frameSize_; }
    // The design resolution before anything sets one.
    static constexpr Size kInitialDesignSize{750, 1334};
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visibleSize_; }
    // Design points per frame pixel is 1 / getScale().
    float getScale() const { return scale_; }
    // Frame pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 convertToGL(Vec2 framePoint) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Scenes.
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // The frame loop. While stopped (in the background) no timer, action or update runs.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Advances one frame by dt seconds: actions, per-frame updates, timers. Does not draw.
    void tick(float dt);
    // Draws the running scene with the renderer; with a path, also saves the frame as PNG and
    // returns whether that worked.
    bool drawScene(const std::string& capturePath = {});

    // Redrawing. The picture needs drawing again once anything in it changed since the last
    // drawing: a node of the running scene moved, changed or was added or removed, a render
    // target was drawn into, the screen changed size, the scene was replaced, or the frame loop
    // came back from the background. Nodes report their own changes.
    static void setNeedsRedraw() { needsRedraw_ = true; }
    static bool needsRedraw() { return needsRedraw_; }
    // For a host that draws only on request (headless screenshots): the frame stepped last counts
    // as drawn when it needed drawing, and the need is settled.
    void settleWithoutDrawing();
    // Whether the frame stepped last was drawn (or counted as drawn, see above).
    bool wasLastFrameDrawn() const { return lastFrameDrawn_; }
    // How long the frame loop may sleep before the next frame has work: 0 while an action runs
    // or something is called every frame, the time to the next timer otherwise, infinity when
    // nothing is scheduled (and while the loop is stopped).
    double secondsUntilWork() const;
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    Renderer* getRenderer() const { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // Ends the scene and every per-frame service, leaving a fresh director (tests and shutdown).
    void reset();

private:
    Director();
    ~Director();
    void updateVisibleSize();

    Size frameSize_{750, 1334};
    Size designSize_ = kInitialDesignSize;
    Size visibleSize_ = kInitialDesignSize;
    float scale_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    static inline bool needsRedraw_ = true;
    bool lastFrameDrawn_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    RefPtr<Scene> runningScene_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
