// Shared fixture of the layout tests: a chosen screen, platform and density, and card frames of a
// known size in the sprite frame cache.
#pragma once

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/headless/RecordingPlatformServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace layout_test {

// A device: frame in pixels, the design resolution in force, platform and density.
struct Screen {
    engine::Size frame;
    engine::Size design;
    engine::TargetPlatform platform = engine::TargetPlatform::Desktop;
    float dpi = 160;
};

// Reference screens: phones at 320 dpi classify by density as phones, the 1536-wide portrait
// screen at 160 dpi as a tablet; the iPad platform is a tablet whatever its size.
inline Screen phonePortrait() {
    return {{750, 1334}, {750, 1334}, engine::TargetPlatform::Android, 320};
}
inline Screen phoneLandscape() {
    return {{1334, 750}, {1334, 750}, engine::TargetPlatform::Android, 320};
}
inline Screen tabletPortrait() {
    return {{1536, 2048}, {1536, 2048}, engine::TargetPlatform::Desktop, 160};
}
inline Screen tabletLandscape() {
    return {{2048, 1536}, {2048, 1536}, engine::TargetPlatform::IPad, 264};
}

inline void registerFrame(const std::string& name, float width, float height) {
    engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createRenderTarget(int(std::ceil(width)), int(std::ceil(height)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, width, height)), name);
}

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto services = std::make_unique<engine::RecordingPlatformServices>();
        platform_ = services.get();
        engine::PlatformServices::set(std::move(services));
        engine::SpriteFrameCache::getInstance()->removeAll();
        engine::FileUtils::getInstance()->setSearchPaths({});
        registerFrame("card_back.png", 100, 140);
    }

    void TearDown() override { engine::SpriteFrameCache::getInstance()->removeAll(); }

    // Frame first, then the design resolution, as the engine receives them at start-up.
    void useScreen(const Screen& screen) {
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(screen.frame);
        director->setDesignResolutionSize(screen.design.width, screen.design.height);
        platform_->setTargetPlatform(screen.platform);
        platform_->setDpi(screen.dpi);
    }

    engine::PlatformServices* platform_ = nullptr;
};

} // namespace layout_test

namespace engine {
// Readable failure messages for the engine's value types.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
} // namespace engine
