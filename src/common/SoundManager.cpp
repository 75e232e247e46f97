// Sound effects through the engine's audio service.
#include "common/SoundManager.h"

#include "common/RandomPick.h"
#include "settings/SettingsManager.h"
#include "platform/engine/AudioEngine.h"

#include <array>
#include <span>

namespace {
// Plays short effects, choosing at random where a group holds several recordings. The public play
// methods go through playOneOf for groups or playOnce for single files, and both paths consult the
// sound setting first. Preloading covers the same tables and files that playback uses.
constexpr std::array<const char*, 2> kShuffle = {"res/sounds/PlayingCards_Bridge_01.mp3",
                                                 "res/sounds/PlayingCards_Bridge_02.mp3"};
constexpr std::array<const char*, 3> kDrop = {"res/sounds/PlayingCards_DealFlip_01.mp3",
                                              "res/sounds/PlayingCards_DealFlip_02.mp3",
                                              "res/sounds/PlayingCards_DealFlip_03.mp3"};
constexpr std::array<const char*, 3> kTake = {"res/sounds/PlayingCards_Pickup_01.mp3",
                                              "res/sounds/PlayingCards_Pickup_02.mp3",
                                              "res/sounds/PlayingCards_Pickup_03.mp3"};
constexpr std::array<const char*, 3> kDraw = {"res/sounds/PlayingCards_DealFlip_05.mp3",
                                              "res/sounds/PlayingCards_DealFlip_06.mp3",
                                              "res/sounds/PlayingCards_DealFlip_07.mp3"};
constexpr const char* kWin = "res/sounds/win2.mp3";
constexpr const char* kClick = "res/sounds/click.mp3";
constexpr float kEffectsVolume = 0.55f;

bool soundsEnabled() { return SettingsManager::getSoundEnabled(); }

// Does not look at the sound setting itself; callers must check it first.
void playOnce(const char* file) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(kEffectsVolume);
    audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playOneOf(std::span<const char* const> files) {
    // Returning before the draw means muted sounds take no numbers from the shared random
    // generator.
    if (!soundsEnabled()) return;
    // uniformInt includes both ends, hence size minus one: three files give 0 to 2. The group must
    // not be empty, because an empty one would still yield index 0.
    playOnce(files[size_t(RandomPick::uniformInt(0, int(files.size()) - 1))]);
}
} // namespace

// Runs whatever the sound setting is, so effects are already requested if sound is turned on
// later.
void SoundManager::preloadSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The spans give arrays of different lengths one common type, which the braced list needs.
    for (auto group : {std::span<const char* const>(kShuffle), std::span<const char* const>(kDrop),
                       std::span<const char* const>(kTake), std::span<const char* const>(kDraw)})
        for (const char* file : group) audio->preloadEffect(file);
    audio->preloadEffect(kWin);
    audio->preloadEffect(kClick);
}

void SoundManager::playShuffleSound() { playOneOf(kShuffle); }
void SoundManager::playDropCardSound() { playOneOf(kDrop); }
void SoundManager::playTakeCardSound() { playOneOf(kTake); }
void SoundManager::playDrawFromDeckSound() { playOneOf(kDraw); }

void SoundManager::playWinSound() {
    if (soundsEnabled()) playOnce(kWin);
}

void SoundManager::playMenuClickSound() {
    if (soundsEnabled()) playOnce(kClick);
}
