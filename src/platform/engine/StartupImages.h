// The images the first frame drew last time, decoded again at the next start while the window
// is still being made: the list is kept in the writable directory and refreshed after the first
// frame. A missing or stale list only means no head start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class StartupImages {
public:
    static constexpr const char* kListFile = "startup-images.txt";

    // Starts decoding every listed image that still exists, on threads of their own; with no
    // list (a first start), the images firstStart names.
    void prefetch(const std::function<std::vector<std::string>()>& firstStart = {});
    // After the first frame: keeps the list of the images it drew, and lets go of the pixels of
    // listed images it did not draw.
    void firstFrameDrawn();

private:
    std::string listPath() const;

    std::vector<std::string> prefetched_;
    std::string listText_;
};

} // namespace engine
