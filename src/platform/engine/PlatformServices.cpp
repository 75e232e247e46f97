// Platform kind names and the holder of the installed platform service.
#include "platform/engine/PlatformServices.h"

#include "platform/engine/Log.h"

namespace engine {

namespace {

// Stands in until a back end installs its service: nothing opens, boxes become log lines.
class LoggingPlatformServices final : public PlatformServices {
public:
    bool openURL(const std::string& url) override {
        log("no platform service: not opening %s", url.c_str());
        return false;
    }
    void messageBox(const std::string& text, const std::string& title) override {
        log("%s: %s", title.c_str(), text.c_str());
    }
};

// The static is built on first call, so code running during static initialisation can already use
// it.
std::unique_ptr<PlatformServices>& holder() {
    static std::unique_ptr<PlatformServices> services;
    return services;
}

} // namespace

const char* targetPlatformName(TargetPlatform platform) {
    switch (platform) {
    case TargetPlatform::Android:
        return "android";
    case TargetPlatform::IPhone:
        return "iphone";
    case TargetPlatform::IPad:
        return "ipad";
    case TargetPlatform::Desktop:
        return "desktop";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "desktop";
}

// Searches through targetPlatformName, so both directions share one spelling. The match is exact:
// "ipad" gives IPad, "iPad" gives nullopt. A new enumerator must also join this list to be parsed.
std::optional<TargetPlatform> parseTargetPlatform(const std::string& text) {
    for (TargetPlatform p : {TargetPlatform::Android, TargetPlatform::IPhone, TargetPlatform::IPad,
                             TargetPlatform::Desktop}) {
        if (text == targetPlatformName(p)) return p;
    }
    return std::nullopt;
}

// The holder keeps ownership; the returned pointer dangles once set() replaces the service.
PlatformServices* PlatformServices::get() {
    auto& services = holder();
    if (!services) services = std::make_unique<LoggingPlatformServices>();
    return services.get();
}

// Destroys the previous service along with its platform kind, density and versions, which are not
// copied over. After a null, the next get() creates a fresh logging service.
void PlatformServices::set(std::unique_ptr<PlatformServices> services) {
    holder() = std::move(services);
}

} // namespace engine
