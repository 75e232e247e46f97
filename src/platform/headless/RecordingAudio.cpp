// Recording audio back end.
#include "platform/headless/RecordingAudio.h"

#include "platform/headless/EffectLog.h"

namespace engine {

// Notes sound requests by name and ignores full paths; preloads stay in this object, while plays
// go to the EffectLog.
void RecordingAudio::preload(const std::string& name, const std::string& fullPath) {
    (void)fullPath;
    preloaded_.push_back(name);
}

unsigned RecordingAudio::play(const std::string& name, const std::string& fullPath,
                              const EffectParams& params) {
    (void)fullPath;
    lastParams_ = params;
    EffectLog::getInstance()->recordSound(name);
    // Ids count up from 1.
    return nextId_++;
}

} // namespace engine
