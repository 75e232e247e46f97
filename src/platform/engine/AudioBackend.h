// What the audio facade needs from a sound back end (SDL_mixer, recording, or none).
#pragma once

#include <string>

namespace engine {

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float gain = 1.0f; // multiplies the effects volume
};

// A sound back end. `name` is the file as the game named it, `fullPath` the resolved file.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preload(const std::string& name, const std::string& fullPath) = 0;
    // Returns an id > 0 for a sound that started, 0 when nothing plays.
    virtual unsigned play(const std::string& name, const std::string& fullPath,
                          const EffectParams& params) = 0;
    virtual void setVolume(float volume) = 0; // 0..1
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
};

} // namespace engine
