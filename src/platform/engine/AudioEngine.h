// The sound-effect player the game calls; resolves files and forwards to the installed back end.
#pragma once

#include "platform/engine/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Process-wide effects player. Files are looked up through FileUtils; a missing file is reported
// as a missing "sound" and nothing plays. With no back end installed every call is silent.
class AudioEngine final {
public:
    static AudioEngine* getInstance();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }

    void preloadEffect(const std::string& path);
    // Returns an id > 0 when the effect started, 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return volume_; }
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

private:
    AudioEngine() = default;
    std::string resolve(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    float volume_ = 1.0f;
};

} // namespace engine
