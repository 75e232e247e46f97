// SDL2_mixer audio back end.
#include "platform/sdl/SdlMixerAudio.h"

#include "platform/engine/Log.h"
#include "platform/sdl/SdlMixerLibrary.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

// Plays sound effects through SDL2_mixer, with the device opened either on first use or on a
// background thread. While that thread is opening, preloads and plays are queued under mutex_, and
// volume and pause are only noted; finishOpening() then works off the queues, applies the noted
// state and gives the mixer back to the caller's thread. Decoded sounds stay in chunks_ by full
// path, and a failed opening is remembered, after which sounds are skipped.
void SdlMixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    SdlMixerLibrary::get()->Mix_FreeChunk(chunk); // chunks exist only once the library is loaded
}

SdlMixerAudio::~SdlMixerAudio() {
    if (opener_.joinable()) opener_.join();
    if (!opened_) return;
    // Channels stop before their chunks are freed, and the chunks go while the mixer is still
    // open; the remaining calls undo openDevice() in reverse.
    mixer_->Mix_HaltChannel(-1);
    chunks_.clear();
    mixer_->Mix_CloseAudio();
    mixer_->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::open() {
    if (opener_.joinable()) opener_.join(); // the thread has worked off its queues when it ends
    if (opened_) return true;
    if (openFailed_) return false;
    return openDevice();
}

void SdlMixerAudio::openInBackground() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (opened_ || openFailed_ || opening_ || opener_.joinable()) return;
    // Set under the lock before the thread exists, so a play that follows at once is queued and
    // does not try to open the device itself.
    opening_ = true;
    opener_ = std::thread([this] { finishOpening(); });
}

bool SdlMixerAudio::openDevice() {
    mixer_ = SdlMixerLibrary::get();
    if (!mixer_) { // said why
        openFailed_ = true;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio unavailable (%s); sound effects are off", SDL_GetError());
        openFailed_ = true;
        return false;
    }
    // A missing MP3 decoder is only logged, as other formats can still play.
    if ((mixer_->Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        log("audio: no MP3 decoder (%s)", Mix_GetError());
    }
    // A buffer of 1024 frames at 44100 Hz adds about 23 ms of delay.
    if (mixer_->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio device cannot be opened (%s); sound effects are off", Mix_GetError());
        mixer_->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openFailed_ = true;
        return false;
    }
    mixer_->Mix_AllocateChannels(kChannels);
    opened_ = true;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
    return true;
}

void SdlMixerAudio::finishOpening() {
    bool ok = openDevice();
    std::unique_lock<std::mutex> lock(mutex_);
    // Work off the queues until they stay empty; calls made meanwhile keep queueing.
    while (!queuedPreloads_.empty() || !queuedPlays_.empty()) {
        // The queues are moved out so that decoding runs without the lock and callers are not held
        // up meanwhile. A moved-from vector has no guaranteed content, hence the clear() calls.
        std::vector<std::string> preloads = std::move(queuedPreloads_);
        std::vector<QueuedPlay> plays = std::move(queuedPlays_);
        queuedPreloads_.clear();
        queuedPlays_.clear();
        lock.unlock();
        if (ok) {
            for (const std::string& path : preloads)
                chunkFor(path);
            // Sounds that waited longer than kStalePlaySeconds are dropped, as they would be heard
            // too late.
            for (const QueuedPlay& play : plays)
                if (double(SDL_GetTicks64() - play.askedAtMs) / 1000.0 <= kStalePlaySeconds)
                    startPlaying(play.fullPath, play.params);
        }
        lock.lock();
    }
    // The lock is held from the last check of the queues until opening_ is cleared, so no call can
    // be queued after the loop and then forgotten.
    if (ok) {
        appliedVolume_ = volume_;
        for (int channel = 0; channel < kChannels; ++channel)
            applyChannelVolume(channel);
        if (paused_) mixer_->Mix_Pause(-1);
    }
    opening_ = false; // from here on the caller's thread owns the mixer
}

// Needs an open device, because Mix_LoadWAV converts the sound to the device's format. The
// returned chunk belongs to chunks_.
Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& fullPath) {
    const auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = mixer_->Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        log("cannot decode sound %s: %s", fullPath.c_str(), Mix_GetError());
    }
    // A file that cannot be decoded is remembered as null so it is not retried every time.
    chunks_.emplace(fullPath, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

void SdlMixerAudio::applyChannelVolume(int channel) {
    // A volume of 0.5 and a gain of 0.5 give 0.25, which is 32 of the mixer's 128 steps.
    const float level =
        std::clamp(appliedVolume_ * channelGain_[static_cast<size_t>(channel)], 0.0f, 1.0f);
    mixer_->Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::preload(const std::string& name, const std::string& fullPath) {
    (void)name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (isOpening()) {
            queuedPreloads_.push_back(fullPath);
            return;
        }
    }
    if (!open()) return;
    chunkFor(fullPath);
}

unsigned SdlMixerAudio::play(const std::string& name, const std::string& fullPath,
                             const EffectParams& params) {
    (void)name;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (isOpening()) {
            queuedPlays_.push_back({fullPath, params, SDL_GetTicks64()});
            return nextId_++;
        }
    }
    // The lock is released by now: open() may join the opening thread, which needs the mutex to
    // finish.
    if (!open()) return 0;
    return startPlaying(fullPath, params);
}

unsigned SdlMixerAudio::startPlaying(const std::string& fullPath, const EffectParams& params) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (chunk == nullptr) return 0;
    const int channel = mixer_->Mix_GroupAvailable(-1);
    // With no free channel the sound is skipped and no playing one is cut off; the upper bound
    // keeps the index inside channelGain_.
    if (channel < 0 || channel >= kChannels) return 0;

    channelGain_[static_cast<size_t>(channel)] = params.gain;
    applyChannelVolume(channel);
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255, and 0 gives 255
    // for both.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    mixer_->Mix_SetPanning(channel, left, right); // 255/255 removes the effect
    if (mixer_->Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) return 0;
    return nextId_++;
}

void SdlMixerAudio::setVolume(float volume) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        volume_ = std::clamp(volume, 0.0f, 1.0f); // the opening thread applies it when done
        if (isOpening()) return;
        // Kept even without a device, so that openDevice() starts the channels at this volume.
        appliedVolume_ = volume_;
    }
    if (!opened_) return;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
}

void SdlMixerAudio::pauseAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paused_ = true;
        if (isOpening()) return;
    }
    if (opened_) mixer_->Mix_Pause(-1);
}

void SdlMixerAudio::resumeAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paused_ = false;
        if (isOpening()) return;
    }
    if (opened_) mixer_->Mix_Resume(-1);
}

void SdlMixerAudio::stopAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Plays still waiting in the queue are dropped, while queued preloads stay.
        queuedPlays_.clear();
        if (isOpening()) return;
    }
    if (opened_) mixer_->Mix_HaltChannel(-1);
}

} // namespace engine
