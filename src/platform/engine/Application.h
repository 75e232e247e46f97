// The game's application object: the host calls these on the main thread at start-up, on going to
// the background and back, and when the screen size changes.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Application {
public:
    // The application being run; null before one is created.
    static Application* getInstance();

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // False aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // New frame size in pixels; the application hands it to the director.
    virtual void applicationScreenSizeChanged(int width, int height) = 0;
    // Called once per frame after the engine's own work (plugin callbacks and the like).
    virtual void applicationFrame(float) {}
    // Before the window is made, on a first start (no start-up image list yet): full paths of the
    // images its first frame will draw, judged from the frame size asked for (the platform
    // services and the director's frame size are set), so that they decode while the window is
    // made. A wrong guess costs only the decoding.
    virtual std::vector<std::string> imagesOfFirstFrame() { return {}; }
};

} // namespace engine
