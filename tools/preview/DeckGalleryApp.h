// Shows all 52 faces and both backs in a grid, at the scale of one screen class.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Geometry.h"

#include <string>

class DeckGalleryApp final : public engine::Application {
public:
    // classFolder is "phone" or "tablet".
    explicit DeckGalleryApp(std::string classFolder) : classFolder_(std::move(classFolder)) {}

    // The frame in pixels that fits the grid for this class.
    static engine::Size frameFor(const std::string& classFolder);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationScreenSizeChanged(int, int) override {}

private:
    std::string classFolder_;
};
