// Headless audio back end: plays nothing and records every started effect in the EffectLog.
#pragma once

#include "platform/engine/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudio final : public AudioBackend {
public:
    void preload(const std::string& name, const std::string& fullPath) override;
    // Records `name` (the file as the game named it) and returns a fresh id.
    unsigned play(const std::string& name, const std::string& fullPath,
                  const EffectParams& params) override;
    void setVolume(float volume) override { volume_ = volume; }
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }
    void stopAll() override {}

    float getVolume() const { return volume_; }
    bool isPaused() const { return paused_; }
    const std::vector<std::string>& getPreloaded() const { return preloaded_; }
    const EffectParams& getLastParams() const { return lastParams_; }

private:
    std::vector<std::string> preloaded_;
    EffectParams lastParams_;
    unsigned nextId_ = 1;
    float volume_ = 1.0f;
    bool paused_ = false;
};

} // namespace engine
