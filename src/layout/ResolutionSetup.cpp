// Design resolution and search paths for the current screen class.
#include "layout/ResolutionSetup.h"

#include "layout/ResolutionUtils.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

void ResolutionSetup::initMultipleResolutionsSupport() {
    ResolutionUtils* resolution = ResolutionUtils::getInstance();
    bool tablet = resolution->isTablet();
    float width = tablet ? 1536 : 750;
    float height = tablet ? 2048 : 1334;

    // The engine's policy is fixed width: the visible width is the design width and the visible
    // height follows the frame's aspect ratio.
    engine::Director* director = engine::Director::getInstance();
    if (resolution->isPortrait())
        director->setDesignResolutionSize(width, height);
    else
        director->setDesignResolutionSize(height, width);

    // Asked again: the class may read differently now that the design resolution has changed.
    const char* classFolder = resolution->isTablet() ? "tablet" : "phone";
    engine::FileUtils::getInstance()->setSearchPaths({"res", "shared", classFolder});
}
