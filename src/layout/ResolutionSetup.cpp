// Design resolution and search paths for the current screen class.
#include "layout/ResolutionSetup.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

#include <cmath>

void ResolutionSetup::initMultipleResolutionsSupport() {
    ResolutionUtils* resolution = ResolutionUtils::getInstance();
    bool tablet = resolution->isTablet();
    float width = tablet ? 1536 : 750;
    float height = tablet ? 2048 : 1334;

    // The engine's policy is fixed width: the visible width is the design width and the visible
    // height follows the frame's aspect ratio.
    engine::Director* director = engine::Director::getInstance();
    if (resolution->isPortrait()) {
        director->setDesignResolutionSize(width, height);
    } else {
        director->setDesignResolutionSize(height, width);
        // A phone held sideways that is wider than the design (most phones since 2017 are 19.5:9
        // or 20:9) keeps the design's 750 points of height and gains width instead: a board less
        // high stacks the foundations over each other and the stock over the restart button, and
        // pushes the menu's last row off the screen. Rounded down, so that the visible height
        // comes out at 750. Kept only while the screen still reads as a phone: the tablet test
        // measures the visible size, which this makes taller.
        const engine::Size frame = director->getFrameSize();
        if (!tablet && frame.width * width > frame.height * height && !resolution->isTablet()) {
            director->setDesignResolutionSize(std::floor(width * frame.width / frame.height),
                                              width);
            if (resolution->isTablet()) director->setDesignResolutionSize(height, width);
        }
    }

    // Asked again: the class may read differently now that the design resolution has changed.
    const char* classFolder = resolution->isTablet() ? "tablet" : "phone";
    engine::FileUtils::getInstance()->setSearchPaths({"res", "shared", classFolder});
}
