// Audio facade over the recording and SDL_mixer back ends; the shuffle seed source.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/RandomEngine.h"
#include "platform/headless/EffectLog.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/SdlMixerAudio.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::AudioEngine;
using engine::EffectLog;
using engine::FileUtils;

namespace {

// Bare file names; the decoding test puts the source tree's sound folder in front of each. A sound
// missing from this list is not tried there.
const std::vector<std::string> kSoundFiles = {"PlayingCards_Bridge_01.mp3",
                                              "PlayingCards_Bridge_02.mp3",
                                              "PlayingCards_DealFlip_01.mp3",
                                              "PlayingCards_DealFlip_02.mp3",
                                              "PlayingCards_DealFlip_03.mp3",
                                              "PlayingCards_Pickup_01.mp3",
                                              "PlayingCards_Pickup_02.mp3",
                                              "PlayingCards_Pickup_03.mp3",
                                              "PlayingCards_DealFlip_05.mp3",
                                              "PlayingCards_DealFlip_06.mp3",
                                              "PlayingCards_DealFlip_07.mp3",
                                              "win2.mp3",
                                              "click.mp3",
                                              "anda.mp3"};

// AudioEngine, FileUtils and EffectLog are singletons, so whatever a test sets in them outlives
// it. SetUp therefore installs a fresh asset root, back end and empty effect log, and TearDown
// takes the back end and the root out again.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(root.path());
        FileUtils::getInstance()->setSearchPaths({"res", "shared", "phone"});
        FileUtils::getInstance()->resetMissingAssets();
        // The one sound that exists under the temporary root. The missing-sound test depends on
        // click.mp3 not being written here.
        root.write("res/sounds/win2.mp3", "fake");
        auto backend = std::make_unique<engine::RecordingAudio>();
        // The raw pointer has to be taken before the move, which leaves backend null. From then on
        // the engine owns the recorder, so this pointer may be used only until another back end is
        // set.
        recorder = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        // Drops what earlier tests in the same process left in the log, so that the first drain in
        // a test returns that test's sounds alone.
        EffectLog::getInstance()->drain();
    }
    void TearDown() override {
        AudioEngine::getInstance()->setBackend(nullptr);
        FileUtils::getInstance()->setAssetRoot("");
        FileUtils::getInstance()->resetMissingAssets();
    }

    TempDir root;
    engine::RecordingAudio* recorder = nullptr;
};

TEST_F(AudioEngineTest, PlayedEffectsAreRecordedByTheNameTheGameGave) {
    auto* audio = AudioEngine::getInstance();
    audio->setEffectsVolume(0.55f);
    const unsigned first = audio->playEffect("res/sounds/win2.mp3");
    // The arguments after the name are loop, then three numbers; the pan of -3 lies outside the
    // range and has to reach the back end as -1.
    const unsigned second = audio->playEffect("res/sounds/win2.mp3", true, 1.0f, -3.0f, 0.5f);

    // An id of 0 means that nothing played, as the missing-sound test expects, so a real id is
    // above 0. Playing the same file twice must still give two ids.
    EXPECT_GT(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(recorder->getVolume(), 0.55f);
    EXPECT_TRUE(recorder->getLastParams().loop);
    EXPECT_FLOAT_EQ(recorder->getLastParams().pan, -1.0f);
    EXPECT_EQ(EffectLog::getInstance()->drain().sounds,
              (std::vector<std::string>{"res/sounds/win2.mp3", "res/sounds/win2.mp3"}));
}

TEST_F(AudioEngineTest, AMissingSoundIsReportedAndNothingPlays) {
    LogCapture logs;
    auto* audio = AudioEngine::getInstance();
    // Preloading and playing both ask for the absent file, yet the missing count below is 1: the
    // same asset is counted once however often it is asked for.
    audio->preloadEffect("res/sounds/click.mp3");
    EXPECT_EQ(audio->playEffect("res/sounds/click.mp3"), 0u);

    EXPECT_TRUE(EffectLog::getInstance()->drain().sounds.empty());
    EXPECT_TRUE(recorder->getPreloaded().empty());
    EXPECT_EQ(FileUtils::getInstance()->getMissingAssetCount(), 1);
    EXPECT_TRUE(logs.contains("missing sound: res/sounds/click.mp3"));
}

TEST_F(AudioEngineTest, VolumeIsClampedAndLifecycleCallsReachTheBackend) {
    auto* audio = AudioEngine::getInstance();
    // Volumes are held within 0 to 1: 1.7 reads back as 1, and -1 reaches the back end as 0.
    audio->setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(recorder->getVolume(), 0.0f);

    audio->pauseAllEffects();
    EXPECT_TRUE(recorder->isPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(recorder->isPaused());

    audio->setEffectsVolume(0.3f);
    auto replacement = std::make_unique<engine::RecordingAudio>();
    auto* second = replacement.get();
    // The engine now holds the second recorder and the first one has been given up, so the checks
    // after this use second and no longer touch recorder.
    audio->setBackend(std::move(replacement));
    EXPECT_FLOAT_EQ(second->getVolume(), 0.3f); // a new back end starts at the current volume
}

TEST(SdlMixerAudio, DecodesAndPlaysEveryShippedSoundOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver is chosen through the environment before the mixer opens, since SDL reads
    // the variable when it starts audio. It needs no sound hardware.
    engine::SdlMixerAudio mixer;
    ASSERT_TRUE(mixer.open());
    mixer.setVolume(0.55f);
    const std::string dir = std::string(KORVELLA_SOURCE_DIR) + "/assets/sounds/";
    for (const auto& file : kSoundFiles) {
        // A new capture for each file ties a logged decoding error to the file that caused it.
        LogCapture logs;
        mixer.preload(file, dir + file);
        EXPECT_GT(mixer.play(file, dir + file, engine::EffectParams{false, 1.0f, 0.3f, 1.0f}), 0u)
            << file;
        EXPECT_TRUE(logs.lines.empty())
            << file << ": " << (logs.lines.empty() ? "" : logs.lines[0]);
    }
    // No result is checked here; the calls only have to return while the sounds started above may
    // still be playing.
    mixer.pauseAll();
    mixer.resumeAll();
    mixer.stopAll();
}

TEST(SdlMixerAudio, AFileThatCannotBeDecodedPlaysNothing) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    const std::string bad = dir.write("bad.mp3", "this is not audio");
    engine::SdlMixerAudio mixer;
    LogCapture logs;
    // The file exists but holds plain text, so the failure comes from decoding and not from a
    // missing path. open() is not called first, and the single log line expected below leaves no
    // room for a complaint about the device either.
    EXPECT_EQ(mixer.play("bad.mp3", bad, {}), 0u);
    EXPECT_EQ(mixer.play("bad.mp3", bad, {}), 0u);
    EXPECT_EQ(logs.lines.size(), 1u); // reported once, not retried on every play
}

TEST(RandomEngine, ShuffleSeedsCountUpFromAFixedBase) {
    auto* random = engine::RandomEngine::getInstance();
    // The base is two below 2^32, so the third seed passes the largest 32-bit value. The first
    // call returns the base itself and the count goes up afterwards.
    random->setFixedSeedBase(4294967294u);
    EXPECT_EQ(random->nextShuffleSeed(), 4294967294u);
    EXPECT_EQ(random->nextShuffleSeed(), 4294967295u);
    EXPECT_EQ(random->nextShuffleSeed(), 0u); // wraps like any 32-bit seed
    // Setting a base again restarts the count from it, whatever was handed out before.
    random->setFixedSeedBase(42);
    EXPECT_EQ(random->nextShuffleSeed(), 42u);
    EXPECT_EQ(random->nextShuffleSeed(), 43u);
    // The generator is shared by the whole process; without this, later tests would go on drawing
    // seeds from 44 up.
    random->clearFixedSeedBase();
}

} // namespace
