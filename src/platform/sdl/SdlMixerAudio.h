// SDL2_mixer audio back end: decoded chunks cached per file, one mixer channel per playing effect.
#pragma once

#include "platform/engine/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Opens the audio device on first use; if it cannot, logs once and stays silent. Pitch is not
// supported by the mixer and is ignored; pan uses the mixer's panning effect.
class SdlMixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 16;

    SdlMixerAudio() = default;
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preload(const std::string& name, const std::string& fullPath) override;
    unsigned play(const std::string& name, const std::string& fullPath,
                  const EffectParams& params) override;
    void setVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    // Opens the device now if it is not open yet; false when audio is unavailable.
    bool open();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    Mix_Chunk* chunkFor(const std::string& fullPath);
    void applyChannelVolume(int channel);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<float> channelGain_ = std::vector<float>(kChannels, 1.0f);
    float volume_ = 1.0f;
    unsigned nextId_ = 1;
    bool opened_ = false;
    bool openFailed_ = false;
};

} // namespace engine
