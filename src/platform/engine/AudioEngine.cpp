// Effects facade: path resolution, missing-sound reporting, forwarding to the back end.
#include "platform/engine/AudioEngine.h"

#include "platform/engine/FileUtils.h"

#include <algorithm>

namespace engine {

// One shared instance, made on first use, resolves each requested path and passes both the given
// name and the full path to the back end. The volume is kept here, so it outlives a change of back
// end.
AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old back end is silenced before the assignment destroys it; null uninstalls it.
    if (backend_) backend_->stopAll();
    backend_ = std::move(backend);
    if (backend_) backend_->setVolume(volume_);
}

std::string AudioEngine::resolve(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) FileUtils::getInstance()->reportMissingAsset("sound", path);
    return full;
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string full = resolve(path);
    // Resolving comes first, so a missing file is reported even with no back end.
    if (full.empty() || !backend_) return;
    backend_->preload(path, full);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    const std::string full = resolve(path);
    if (full.empty() || !backend_) return 0;
    // Pan 1.5 becomes 1 and gain -0.2 becomes 0, but gain has no upper limit and pitch passes
    // unchanged.
    return backend_->play(
        path, full, EffectParams{loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::max(gain, 0.0f)});
}

void AudioEngine::setEffectsVolume(float volume) {
    // Stored even without a back end; setBackend applies it later.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setVolume(volume_);
}

void AudioEngine::pauseAllEffects() {
    if (backend_) backend_->pauseAll();
}

void AudioEngine::resumeAllEffects() {
    if (backend_) backend_->resumeAll();
}

void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopAll();
}

} // namespace engine
