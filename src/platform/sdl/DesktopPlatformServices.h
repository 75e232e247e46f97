// Desktop platform side: URLs go to the system opener (xdg-open), message boxes to SDL.
#pragma once

#include "platform/engine/PlatformServices.h"

#include <string>
#include <sys/types.h>
#include <vector>

struct SDL_Window;

namespace engine {

// openURL runs the opener ("xdg-open", or $KORVELLA_OPENER) directly with the URL as its one
// argument; no shell is involved. Only http, https and mailto URLs without control characters are
// opened. Finished openers are reaped without blocking on the next openURL or reapChildren().
class DesktopPlatformServices final : public PlatformServices {
public:
    DesktopPlatformServices();
    ~DesktopPlatformServices() override;
    DesktopPlatformServices(const DesktopPlatformServices&) = delete;
    DesktopPlatformServices& operator=(const DesktopPlatformServices&) = delete;

    // False when the URL is refused or the opener cannot be started.
    bool openURL(const std::string& url) override;
    // A modal SDL box over the window; a log line when there is no video.
    void messageBox(const std::string& text, const std::string& title) override;

    // Parent window for message boxes (not owned; may be null).
    void setWindow(SDL_Window* window) { window_ = window; }
    static bool isOpenableUrl(const std::string& url);
    // Collects openers that have exited; returns how many are still running.
    size_t reapChildren();

private:
    std::vector<pid_t> children_;
    SDL_Window* window_ = nullptr;
};

} // namespace engine
