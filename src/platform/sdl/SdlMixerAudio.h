// SDL2_mixer audio back end: decoded chunks cached per file, one mixer channel per playing effect.
#pragma once

#include "platform/engine/AudioBackend.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct SdlMixerLibrary;

// Opens the audio device on first use, or on a thread of its own after openInBackground; if it
// cannot, logs once and stays silent. Pitch is not supported by the mixer and is ignored; pan uses
// the mixer's panning effect.
//
// While the device opens in the background every call returns at once: sounds to preload are
// decoded on that thread after the device is open, effects asked for are played then (those
// waiting longer than kStalePlaySeconds are dropped), and volume and pause are applied last.
class SdlMixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 16;
    static constexpr double kStalePlaySeconds = 0.5;

    SdlMixerAudio() = default;
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preload(const std::string& name, const std::string& fullPath) override;
    // An effect asked for while the device opens in the background gets its id now.
    unsigned play(const std::string& name, const std::string& fullPath,
                  const EffectParams& params) override;
    void setVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    // Opens the device now if it is not open yet (waiting for a background opening to end);
    // false when audio is unavailable.
    bool open();
    // Starts opening the device on a thread of its own, so that a slow or missing device holds
    // up nobody. Does nothing once the device was opened or found missing.
    void openInBackground();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct QueuedPlay {
        std::string fullPath;
        EffectParams params;
        uint64_t askedAtMs = 0;
    };

    // The device itself; sets opened_ or openFailed_.
    bool openDevice();
    // The background thread: opens, then works off what was queued meanwhile.
    void finishOpening();
    // True (with the call queued by the caller) while the background thread owns the mixer.
    bool isOpening() const { return opening_; }
    Mix_Chunk* chunkFor(const std::string& fullPath);
    unsigned startPlaying(const std::string& fullPath, const EffectParams& params);
    void applyChannelVolume(int channel);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<float> channelGain_ = std::vector<float>(kChannels, 1.0f);
    float appliedVolume_ = 1.0f; // what the channels were set to
    std::atomic<unsigned> nextId_{1};
    const SdlMixerLibrary* mixer_ = nullptr; // set when the device is first opened
    bool opened_ = false;
    bool openFailed_ = false;

    // Guards what follows; the background thread owns everything above while opening_ is true,
    // the caller's thread afterwards.
    std::mutex mutex_;
    std::thread opener_;
    bool opening_ = false;
    float volume_ = 1.0f; // asked for
    bool paused_ = false;
    std::vector<std::string> queuedPreloads_;
    std::vector<QueuedPlay> queuedPlays_;
};

} // namespace engine
