// Desktop platform services: spawning the URL opener, SDL message boxes, OS version.
#include "platform/sdl/DesktopPlatformServices.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

// Hands URLs to an external opener process and text to an SDL box or the log. openURL() filters
// the URL, starts the opener without waiting for it and keeps its process id in children_.
// reapChildren() later collects those that have exited; it runs before each new opening and in the
// destructor, which leaves running openers alone.
extern char** environ;

namespace engine {

namespace {

std::string lowerScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

DesktopPlatformServices::DesktopPlatformServices() {
    utsname info{};
    if (::uname(&info) == 0) setOsVersion(std::string(info.sysname) + " " + info.release);
}

DesktopPlatformServices::~DesktopPlatformServices() {
    reapChildren();
}

bool DesktopPlatformServices::isOpenableUrl(const std::string& url) {
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const std::string scheme = lowerScheme(url);
    if (scheme == "http" || scheme == "https") return url.size() > scheme.size() + 3;
    if (scheme == "mailto") return url.size() > scheme.size() + 1;
    return false;
}

size_t DesktopPlatformServices::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        // WNOHANG makes waitpid return 0 for a running child, which stays listed. An error, such
        // as a child already collected elsewhere, also drops the id, or it would stay listed for
        // good.
        return result == pid || result < 0;
    });
    return children_.size();
}

bool DesktopPlatformServices::openURL(const std::string& url) {
    reapChildren();
    if (!isOpenableUrl(url)) {
        log("not opening \"%s\": only http, https and mailto addresses are opened", url.c_str());
        return false;
    }
    const char* fromEnv = std::getenv("KORVELLA_OPENER");
    // An empty variable counts as unset.
    const std::string opener = fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : "xdg-open";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A signal mask and ignored signals survive exec, so the opener gets an empty mask and default
    // SIGPIPE and SIGCHLD whatever this process has set.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv takes writable char pointers, so both strings are copied into buffers that end with a
    // null byte.
    std::vector<char> program(opener.begin(), opener.end());
    program.push_back('\0');
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};

    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.data(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, hence strerror(error) and not errno.
    if (error != 0) {
        log("cannot start %s to open a URL: %s", opener.c_str(), std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopPlatformServices::messageBox(const std::string& text, const std::string& title) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 window_) == 0) {
        return;
    }
    log("%s: %s", title.c_str(), text.c_str());
}

} // namespace engine
