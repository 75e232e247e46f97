// The application object: start-up, background and foreground, and screen size changes.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"

#include <memory>
#include <string>
#include <vector>

class MyFacebookListener;
class MyPlayCenterListener;

// Owns the leaderboard and share listeners it registers with their services at launch, and takes
// them back from the services when it goes.
class AppDelegate final : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Frame rate, design resolution, sprite sheets, sounds, services, then the board scene.
    bool applicationDidFinishLaunching() override;
    // Sound effects pause, queued analytics are sent, the frame loop stops.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // New frame size: design resolution and search paths again, then the board re-lays itself.
    void applicationScreenSizeChanged(int width, int height) override;
    // The felt and the texture page of the screen class the frame size asked for.
    std::vector<std::string> imagesOfFirstFrame() override;

    // Design resolution and search paths for the current screen class.
    static void initMultipleResolutionsSupport();
    // The anonymous id of this installation ("userId"), made and stored on first use.
    static std::string getUserId();

    engine::Scene* getInitialScene() const { return initialScene.get(); }

private:
    void initDirector();
    void loadAssets();
    void setupAnalytics();
    void runInitialScene();
    // A settings file found damaged at start-up was set aside; the player is told so.
    void reportDamagedSettings();

    engine::RefPtr<engine::Scene> initialScene;
    std::unique_ptr<MyPlayCenterListener> leaderboardListener;
    std::unique_ptr<MyFacebookListener> shareListener;
};
