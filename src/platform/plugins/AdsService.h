// Banner and interstitial ads addressed by unit name ("phone", "tablet", "interstitial").
#pragma once

#include <string>

namespace plugins {

class AdsListener;

// Calls return at once; results arrive later through the listener, from update().
class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void init() = 0;
    // Not owned; may be null.
    virtual void setListener(AdsListener* listener) = 0;
    virtual void cache(const std::string& unitName) = 0;
    virtual void show(const std::string& unitName) = 0;
    virtual void hide(const std::string& unitName) = 0;
    // True when a loaded ad of that unit can be shown now.
    virtual bool isAvailable(const std::string& unitName) = 0;

    // Main-thread pump, called by the app every frame: runs timers, delivers queued callbacks.
    virtual void update(float dt) { (void)dt; }
};

} // namespace plugins
