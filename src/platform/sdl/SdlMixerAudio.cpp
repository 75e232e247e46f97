// SDL2_mixer audio back end.
#include "platform/sdl/SdlMixerAudio.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

void SdlMixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::open() {
    if (opened_) return true;
    if (openFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio unavailable (%s); sound effects are off", SDL_GetError());
        openFailed_ = true;
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        log("audio: no MP3 decoder (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio device cannot be opened (%s); sound effects are off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openFailed_ = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    opened_ = true;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
    return true;
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& fullPath) {
    const auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        log("cannot decode sound %s: %s", fullPath.c_str(), Mix_GetError());
    }
    // A file that cannot be decoded is remembered as null so it is not retried every time.
    chunks_.emplace(fullPath, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

void SdlMixerAudio::applyChannelVolume(int channel) {
    const float level =
        std::clamp(volume_ * channelGain_[static_cast<size_t>(channel)], 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlMixerAudio::preload(const std::string& name, const std::string& fullPath) {
    (void)name;
    if (!open()) return;
    chunkFor(fullPath);
}

unsigned SdlMixerAudio::play(const std::string& name, const std::string& fullPath,
                             const EffectParams& params) {
    (void)name;
    if (!open()) return 0;
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (chunk == nullptr) return 0;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return 0;

    channelGain_[static_cast<size_t>(channel)] = params.gain;
    applyChannelVolume(channel);
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right); // 255/255 removes the effect
    if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) return 0;
    return nextId_++;
}

void SdlMixerAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!opened_) return;
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
}

void SdlMixerAudio::pauseAll() {
    if (opened_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAll() {
    if (opened_) Mix_Resume(-1);
}

void SdlMixerAudio::stopAll() {
    if (opened_) Mix_HaltChannel(-1);
}

} // namespace engine
