// Work taken off the way to the first frame: the audio device opening on a thread of its own,
// images decoded ahead, and the list of the first frame's images kept for the next start.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/StartupImages.h"
#include "platform/engine/TextureCache.h"
#include "platform/sdl/SdlMixerAudio.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

const std::string kSounds = std::string(KORVELLA_SOURCE_DIR) + "/assets/sounds/";

TEST(SdlMixerAudio, CallsMadeWhileTheDeviceOpensInTheBackgroundAreDoneOnceItIsOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    const std::string bad = dir.write("bad.mp3", "this is not audio");
    const std::string good = kSounds + "click.mp3";
    LogCapture logs;
    {
        engine::SdlMixerAudio mixer;
        mixer.openInBackground();
        mixer.setVolume(0.5f);
        mixer.preload("bad.mp3", bad);
        mixer.preload("click.mp3", good);
        EXPECT_GT(mixer.play("click.mp3", good, {}), 0u); // an id at once, played once open
        ASSERT_TRUE(mixer.open());                        // waits for the opening thread
        // The queued preloads were decoded there: the bad file once, and it is not retried.
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains("cannot decode sound"))
            << (logs.lines.empty() ? "" : logs.lines[0]);
        EXPECT_EQ(mixer.play("bad.mp3", bad, {}), 0u);
        EXPECT_GT(mixer.play("click.mp3", good, {}), 0u);
        EXPECT_EQ(logs.lines.size(), 1u);
    }
}

TEST(SdlMixerAudio, WithoutADeviceTheBackgroundOpeningEndsInSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture logs;
    {
        engine::SdlMixerAudio mixer;
        mixer.openInBackground();
        mixer.preload("click.mp3", kSounds + "click.mp3");
        mixer.play("click.mp3", kSounds + "click.mp3", {});
        EXPECT_FALSE(mixer.open());
        EXPECT_EQ(mixer.play("click.mp3", kSounds + "click.mp3", {}), 0u);
        mixer.pauseAll();
        mixer.resumeAll();
    }
    EXPECT_EQ(logs.lines.size(), 1u); // the missing device, reported once
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(Texture2D, APrefetchedImageHasThePixelsOfOneDecodedOnTheSpot) {
    const std::string path = std::string(KORVELLA_TEST_ASSET_DIR) + "/phone/bg_vignette.png";
    engine::RefPtr<engine::Texture2D> ahead = engine::Texture2D::createFromFile(path);
    engine::RefPtr<engine::Texture2D> now = engine::Texture2D::createFromFile(path);
    ASSERT_TRUE(ahead && now);
    ahead->prefetch();
    ahead->prefetch(); // a second call while decoding changes nothing
    SDL_Surface* a = ahead->getSurface();
    SDL_Surface* b = now->getSurface();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->format->format, b->format->format);
    ASSERT_EQ(a->h, b->h);
    for (int y = 0; y < a->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                              static_cast<char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4),
                  0)
            << "row " << y;
}

TEST(StartupImages, TheListHoldsWhatTheFirstFrameDrewAndStaleEntriesAreSkipped) {
    testing_support::TestWorld world(
        {.frame = {200, 200}, .drawPixels = true, .launchGame = false});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Sprite> drawn = engine::Sprite::create("bg_seperator_phone.png");
    engine::RefPtr<engine::Sprite> notDrawn = engine::Sprite::create("ic_timer_youwin.png");
    ASSERT_TRUE(drawn && notDrawn);
    director->getRunningScene()->addChild(drawn);
    director->drawScene();

    engine::StartupImages first;
    first.prefetch(); // no list yet
    first.firstFrameDrawn();
    const std::string list = files->getWritablePath() + engine::StartupImages::kListFile;
    EXPECT_EQ(files->getStringFromFile(list), drawn->getTexture()->getPath() + "\n");

    // Next start: the list names a file that went away and a relative name as well.
    files->writeStringToFile(
        drawn->getTexture()->getPath() + "\n/no/such/image.png\nphone/card_empty_slot.png\n", list);
    engine::TextureCache::getInstance()->removeAllTextures();
    files->resetMissingAssets();
    engine::StartupImages next;
    next.prefetch();
    EXPECT_EQ(files->getMissingAssetCount(), 0u);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(drawn->getTexture()->getPath()),
              nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("/no/such/image.png"), nullptr);
}

TEST(StartupImages, AFirstStartDecodesWhatTheApplicationExpectsAndALaterOneTheList) {
    testing_support::TestWorld world(
        {.frame = {200, 200}, .drawPixels = true, .launchGame = false});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string expected = files->fullPathForFilename("bg_vignette.png");
    int asked = 0;
    auto guess = [&] {
        ++asked;
        return std::vector<std::string>{expected};
    };
    engine::StartupImages first;
    first.prefetch(guess); // no list: a first start
    EXPECT_EQ(asked, 1);
    engine::Texture2D* texture = cache->getTextureForKey(expected);
    ASSERT_NE(texture, nullptr);
    first.firstFrameDrawn(); // drew nothing: the guessed image's pixels go again

    files->writeStringToFile(files->fullPathForFilename("bg_seperator_phone.png") + "\n",
                             files->getWritablePath() + engine::StartupImages::kListFile);
    engine::StartupImages next;
    next.prefetch(guess);
    EXPECT_EQ(asked, 1); // the list is there: nothing guessed
}

} // namespace
