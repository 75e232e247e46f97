// Headless host: recorded services, a caller-driven clock, and optional offscreen drawing.
#include "platform/headless/HeadlessHost.h"

#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/CountingRenderer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/RecordingPlatformServices.h"
#include "platform/plugins/FrameStep.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

HeadlessHost::HeadlessHost(const HeadlessConfig& config) : config_(config) {}

HeadlessHost::~HeadlessHost() {
    Director* director = Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HeadlessHost::launch(Application& app) {
    app_ = &app;
    Director* director = Director::getInstance();
    director->setFrameSize(config_.framePixels);

    auto services = std::make_unique<RecordingPlatformServices>();
    services->setTargetPlatform(config_.platform);
    services->setDpi(config_.dpi);
    PlatformServices::set(std::move(services));
    AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudio>());

    std::unique_ptr<Renderer> renderer;
    pixelsTried_ = config_.drawPixels;
    if (config_.drawPixels) renderer = makePixelRenderer();
    if (!renderer) renderer = std::make_unique<CountingRenderer>(config_.framePixels);
    director->setRenderer(std::move(renderer));
    return app.applicationDidFinishLaunching();
}

std::unique_ptr<Renderer> HeadlessHost::makePixelRenderer() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        sdlVideo_ = true;
        // The offscreen driver's drawing surface keeps the size the window was made with, so it
        // is made square on the longer side, to hold the frame in either orientation; the window
        // then takes the frame's size, which is what the renderer draws and reads. (A larger
        // surface would hold larger frames too, but llvmpipe rounds a few pixels of a portrait
        // frame differently inside it, and screenshots are compared byte for byte.)
        surfaceSide_ = int(std::max(config_.framePixels.width, config_.framePixels.height));
        window_ = SDL_CreateWindow("korvella", 0, 0, surfaceSide_, surfaceSide_,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window_) {
            SDL_SetWindowSize(window_, int(config_.framePixels.width),
                              int(config_.framePixels.height));
            SDL_PumpEvents();
            sdlRenderer_ = SDL_CreateRenderer(
                window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (sdlRenderer_) return std::make_unique<SdlRenderer>(sdlRenderer_);
    log("offscreen drawing unavailable (%s); screenshots will fail", SDL_GetError());
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    return nullptr;
}

void HeadlessHost::advance(double seconds) {
    if (seconds <= 0) return;
    long long frames = std::max(1LL, std::llround(seconds / kFrameSeconds));
    for (long long i = 0; i < frames; ++i) stepFrame();
}

void HeadlessHost::stepFrame() {
    Director* director = Director::getInstance();
    float dt = float(kFrameSeconds);
    plugins::stepFrame(app_, dt);
    // As in the window, a frame is drawn only when the picture changed, and never in the
    // background. The counting renderer draws (and counts) it; real drawing waits for a
    // screenshot, and the frame only counts as drawn.
    if (background_ || !director->isAnimating()) return;
    if (sdlRenderer_)
        director->settleWithoutDrawing();
    else if (Director::needsRedraw())
        director->drawScene();
}

void HeadlessHost::touchDown(int finger, Vec2 point) { Director::getInstance()->getTouchDispatcher()->touchBegan(finger, point); }
void HeadlessHost::touchMove(int finger, Vec2 point) { Director::getInstance()->getTouchDispatcher()->touchMoved(finger, point); }
void HeadlessHost::touchUp(int finger, Vec2 point) { Director::getInstance()->getTouchDispatcher()->touchEnded(finger, point); }
void HeadlessHost::touchCancel(int finger, Vec2 point) {
    Director::getInstance()->getTouchDispatcher()->touchCancelled(finger, point);
}

void HeadlessHost::resize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) return;
    config_.framePixels = Size(float(widthPixels), float(heightPixels));
    if (window_) {
        SDL_SetWindowSize(window_, widthPixels, heightPixels);
        SDL_PumpEvents(); // lets the renderer see the new output size
    }
    if (auto* counting = dynamic_cast<CountingRenderer*>(Director::getInstance()->getRenderer()))
        counting->setOutputPixels(config_.framePixels);
    if (app_) app_->applicationScreenSizeChanged(widthPixels, heightPixels);
    else Director::getInstance()->setFrameSize(config_.framePixels);
}

void HeadlessHost::enterBackground() {
    if (background_) return;
    background_ = true;
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (app_) app_->applicationWillEnterForeground();
}

bool HeadlessHost::screenshot(const std::string& path) {
    if (!sdlRenderer_) {
        // A run that did not ask for pixels up front (a script read as it arrives) starts
        // drawing them at its first screenshot; the textures are made for the new renderer as
        // they are drawn.
        if (pixelsTried_) return false;
        pixelsTried_ = true;
        std::unique_ptr<Renderer> renderer = makePixelRenderer();
        if (!renderer) return false;
        Director::getInstance()->setRenderer(std::move(renderer));
    }
    if (std::max(config_.framePixels.width, config_.framePixels.height) > float(surfaceSide_)) {
        log("screenshot %s refused: the frame %gx%g outgrew the %dx%d drawing surface",
            path.c_str(), config_.framePixels.width, config_.framePixels.height, surfaceSide_,
            surfaceSide_);
        return false;
    }
    return Director::getInstance()->drawScene(path);
}

} // namespace engine
