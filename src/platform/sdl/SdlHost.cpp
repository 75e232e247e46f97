// Desktop window host over SDL2.
#include "platform/sdl/SdlHost.h"

#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartupImages.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "platform/plugins/FrameStep.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/sdl/DesktopPlatformServices.h"
#include "platform/sdl/SdlImageLibrary.h"
#include "platform/sdl/SdlMixerAudio.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include <unistd.h>

namespace engine {

namespace {
std::atomic<bool> terminateRequested{false};
int terminatePipe[2] = {-1, -1};
void onTerminate(int) {
    terminateRequested = true;
    // Wakes the loop out of its sleep (see TerminateWatcher); write is safe in a signal handler.
    if (terminatePipe[1] >= 0) (void)!::write(terminatePipe[1], "x", 1);
}

// The window sleeps in SDL_WaitEventTimeout, which a signal does not interrupt: a thread waits on
// the signal handler's pipe and turns SIGTERM or SIGINT into an SDL_QUIT event.
class TerminateWatcher {
public:
    TerminateWatcher() {
        if (::pipe(terminatePipe) != 0) return;
        thread_ = std::thread([] {
            char byte = 0;
            while (::read(terminatePipe[0], &byte, 1) < 0 && errno == EINTR) {
            }
            if (!terminateRequested) return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
    }
    ~TerminateWatcher() {
        if (!thread_.joinable()) return;
        (void)!::write(terminatePipe[1], "x", 1); // lets the thread end if no signal came
        thread_.join();
        for (int& fd : terminatePipe) {
            ::close(fd);
            fd = -1;
        }
    }
    TerminateWatcher(const TerminateWatcher&) = delete;
    TerminateWatcher& operator=(const TerminateWatcher&) = delete;

private:
    std::thread thread_;
};

// Finger ids from SDL are large; the game sees small ones, the mouse being 0.
int touchIdFor(std::map<SDL_FingerID, int>& ids, SDL_FingerID finger) {
    auto it = ids.find(finger);
    if (it != ids.end()) return it->second;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : ids) taken |= used == id;
        if (!taken) break;
    }
    ids[finger] = id;
    return id;
}
} // namespace

int SdlHost::run(Application& app) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    // The image library is loaded here, before any thread decodes, rather than by the first
    // decoding thread while this one loads the GL driver (the two loads would wait for each other).
    SdlImageLibrary::get();
    auto services = std::make_unique<DesktopPlatformServices>();
    DesktopPlatformServices* desktop = services.get();
    services->setTargetPlatform(config_.platform);
    services->setDpi(config_.dpi);
    PlatformServices::set(std::move(services));
    Director* director = Director::getInstance();
    director->setFrameSize(Size(float(config_.width), float(config_.height)));
    // The images of the last start's first frame decode while the window is made; on a first
    // start, those the application expects it to draw.
    StartupImages startupImages;
    startupImages.prefetch([&app] { return app.imagesOfFirstFrame(); });
    SDL_Window* window = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config_.width, config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    // Presenting waits for the display's refresh where the driver can; otherwise the loop paces
    // itself.
    constexpr Uint32 kRendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* sdlRenderer =
        window ? SDL_CreateRenderer(window, -1, kRendererFlags | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, kRendererFlags);
    if (!sdlRenderer) {
        log("cannot open a window: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    TerminateWatcher terminateWatcher;
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);

    desktop->setWindow(window);
    // The device opens beside the start-up instead of holding up the first frame.
    auto audio = std::make_unique<SdlMixerAudio>();
    audio->openInBackground();
    AudioEngine::getInstance()->setBackend(std::move(audio));

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    director->setFrameSize(Size(float(w), float(h)));
    director->setRenderer(std::make_unique<SdlRenderer>(sdlRenderer));
    if (!app.applicationDidFinishLaunching()) {
        director->reset();
        director->setRenderer(nullptr);
        SDL_DestroyRenderer(sdlRenderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    std::map<SDL_FingerID, int> fingerIds;
    bool mouseDown = false;
    Vec2 lastMouse;
    bool background = false;
    TouchDispatcher* touches = nullptr;
    auto toDesign = [&](float px, float py) { return director->convertToGL({px, py}); };
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    // Start-up and idle benchmarks (bench/startup) read these.
    const bool exitAfterFirstFrame = std::getenv("KORVELLA_EXIT_AFTER_FIRST_FRAME") != nullptr;
    const bool reportFrames = std::getenv("KORVELLA_REPORT_FRAMES") != nullptr;
    uint64_t presented = 0;
    Uint64 firstPresent = 0, lastPresent = 0;
    std::vector<unsigned> perSecond; // frames presented in each second after the first
    // A frame is stepped on a grid of the animation interval while something moves; otherwise the
    // loop sleeps until an event, the next timer or kLongestSleep (the plugin services count time
    // in frames), and a frame is drawn only when the picture changed.
    constexpr double kLongestSleep = 1.0;
    auto toCounter = [&](double seconds) { return Uint64(seconds * double(frequency)); };
    Uint64 nextFrame = last;
    while (!quit && !terminateRequested) {
        touches = director->getTouchDispatcher();
        double work = Director::needsRedraw() ? 0 : director->secondsUntilWork();
        bool moving = work == 0;
        Uint64 wake = std::max(nextFrame, last + toCounter(std::min(work, kLongestSleep)));
        Uint64 now = SDL_GetPerformanceCounter();
        if (wake > now) {
            auto ms = int((wake - now) * 1000 / frequency) + 1;
            SDL_WaitEventTimeout(nullptr, ms);
            now = SDL_GetPerformanceCounter();
        }
        if (!moving && now - last > toCounter(director->getAnimationInterval())) {
            // After a sleep the clock catches up before the events are seen, so an animation a
            // touch starts begins with a frame of its own length.
            Uint64 idle = now - last - toCounter(director->getAnimationInterval());
            plugins::stepFrame(&app, float(double(idle) / double(frequency)));
            last += idle;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                Director::setNeedsRedraw();
            switch (event.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
                    app.applicationScreenSizeChanged(w, h);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !background) {
                    // A drag in progress is cancelled, as a platform does when an app loses focus.
                    if (mouseDown) touches->touchCancelled(0, lastMouse);
                    mouseDown = false;
                    background = true;
                    app.applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && background) {
                    background = false;
                    app.applicationWillEnterForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                    mouseDown = true;
                    lastMouse = toDesign(float(event.button.x), float(event.button.y));
                    touches->touchBegan(0, lastMouse);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) {
                    lastMouse = toDesign(float(event.motion.x), float(event.motion.y));
                    touches->touchMoved(0, lastMouse);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    touches->touchEnded(0, toDesign(float(event.button.x), float(event.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p = toDesign(event.tfinger.x * float(w), event.tfinger.y * float(h));
                int id = touchIdFor(fingerIds, event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) touches->touchBegan(id, p);
                else if (event.type == SDL_FINGERMOTION) touches->touchMoved(id, p);
                else {
                    touches->touchEnded(id, p);
                    fingerIds.erase(event.tfinger.fingerId);
                }
                break;
            }
            default: break;
            }
        }
        // An event that came before the next frame is due was handled; the frame waits its turn.
        if (now < nextFrame) continue;
        float dt = std::min(0.1f, float(double(now - last) / double(frequency)));
        last = now;
        nextFrame = now + toCounter(director->getAnimationInterval());
        plugins::stepFrame(&app, dt);
        if (background || !director->isAnimating() || !Director::needsRedraw()) continue;
        director->drawScene();
        if (presented++ == 0) {
            firstPresent = SDL_GetPerformanceCounter();
            startupImages.firstFrameDrawn();
        }
        lastPresent = SDL_GetPerformanceCounter();
        if (reportFrames) {
            size_t second = size_t((lastPresent - firstPresent) / frequency);
            if (perSecond.size() <= second) perSecond.resize(second + 1);
            ++perSecond[second];
        }
        if (exitAfterFirstFrame) {
            // The start-up benchmark times launch to this line (bench/startup).
            std::fprintf(stderr, "korvella: first frame presented\n");
            quit = true;
        }
    }

    if (reportFrames)
        std::fprintf(stderr, "korvella: %llu frames presented, the last %.3f s after the first\n",
                     static_cast<unsigned long long>(presented),
                     double(lastPresent - firstPresent) / double(frequency));
    if (reportFrames) {
        std::fprintf(stderr, "korvella: frames presented per second:");
        for (unsigned count : perSecond)
            std::fprintf(stderr, " %u", count);
        std::fprintf(stderr, "\n");
    }
    // Nothing queued is lost at the end: analytics and settings go out before the window closes.
    plugins::PluginRegistry::getInstance()->getAnalytics()->dispatchNow();
    UserDefault::getInstance()->flush();
    director->reset();
    director->setRenderer(nullptr);
    AudioEngine::getInstance()->setBackend(nullptr);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace engine
