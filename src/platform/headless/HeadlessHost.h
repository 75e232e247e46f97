// Runs the game without a window: the clock moves only when told, touches, resizes and lifecycle
// events come from the caller, and drawing is counted, or real (SDL's offscreen driver) when
// pixels are wanted for screenshots.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Application;
class Renderer;

struct HeadlessConfig {
    Size framePixels{750, 1334};
    float dpi = 326;
    TargetPlatform platform = TargetPlatform::IPhone;
    bool drawPixels = false; // true: draw for real so screenshots work
};

class HeadlessHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessHost(const HeadlessConfig& config);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Installs the headless services and renderer; then starts the application. False when the
    // application refuses to launch.
    bool launch(Application& app);

    // Runs frames of 1/60 s until `seconds` have passed (at least one frame for any positive value).
    void advance(double seconds);
    // One frame: timers, actions and updates, then drawing if the picture changed (see
    // Director::wasLastFrameDrawn).
    void stepFrame();

    // Touches at design points; finger ids are the caller's.
    void touchDown(int finger, Vec2 point);
    void touchMove(int finger, Vec2 point);
    void touchUp(int finger, Vec2 point);
    void touchCancel(int finger, Vec2 point);

    void resize(int widthPixels, int heightPixels);
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // Draws the current frame into a PNG; false on a write error, when the offscreen drawing is
    // unavailable, or when a resize made a side of the frame longer than the longer side of the
    // frame the drawing started with (it would come out cut). A host made without pixel drawing
    // starts it at its first screenshot.
    bool screenshot(const std::string& path);

private:
    // SDL_Renderer on the offscreen driver at the frame's size; null when it cannot be had.
    std::unique_ptr<Renderer> makePixelRenderer();

    HeadlessConfig config_;
    Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool background_ = false;
    bool sdlVideo_ = false;
    bool pixelsTried_ = false;
    int surfaceSide_ = 0; // of the square offscreen drawing surface
};

} // namespace engine
