// The application object: start-up, background and foreground, and screen size changes.
#pragma once

#include "platform/engine/Application.h"

class AppDelegate final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;

    // Design resolution and search paths for the current screen class.
    static void initMultipleResolutionsSupport();
};
