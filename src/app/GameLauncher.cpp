// Service set-up for the window and the headless runs.
#include "app/GameLauncher.h"

#include "app/AppDelegate.h"
#include "app/AutomationRunner.h"
#include "daily/CalendarUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FontCache.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomEngine.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingServices.h"
#include "platform/plugins/BuildSettings.h"
#include "platform/plugins/DesktopAnalytics.h"
#include "platform/plugins/DesktopLeaderboards.h"
#include "platform/plugins/DesktopShare.h"
#include "platform/plugins/NoAds.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/SimulatedAds.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlImageLibrary.h"
#include "platform/sdl/SdlMixerLibrary.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {
// The asset tree the build makes sits two folders above the game program's
// (build/src/libexec/korvella and build/assets).
std::string defaultAssetDir() {
    std::string dir = "assets";
    if (char* base = SDL_GetBasePath()) {
        dir = std::string(base) + "../../assets";
        SDL_free(base);
    }
    return dir;
}
} // namespace

bool GameLauncher::prepareEngine(const CommandLine& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string assets = options.assetsDir.empty() ? defaultAssetDir() : options.assetsDir;
    std::string problem;
    if (!checkAssetTree(assets, problem)) {
        std::cerr << "korvella: " << problem << "\n";
        return false;
    }
    files->setAssetRoot(std::filesystem::absolute(assets).lexically_normal().string());
    if (!options.dataDir.empty()) {
        if (!files->createDirectory(options.dataDir)) {
            std::cerr << "korvella: cannot use data folder " << options.dataDir
                      << ": it cannot be created\n";
            return false;
        }
        if (::access(options.dataDir.c_str(), W_OK | X_OK) != 0) {
            std::cerr << "korvella: cannot use data folder " << options.dataDir
                      << ": it is not writable\n";
            return false;
        }
        files->setWritablePath(options.dataDir);
    }
    engine::UserDefault::getInstance()->reload();
    if (!options.today.empty()) CalendarUtils::setFixedToday(CalendarUtils::parseDate(options.today));
    if (options.seed) {
        engine::RandomEngine::getInstance()->seed(*options.seed);
        engine::RandomEngine::getInstance()->setFixedSeedBase(*options.seed);
    }
    return true;
}

bool GameLauncher::checkAssetTree(const std::string& dir, std::string& problem) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(dir)) {
        problem = "asset folder " + dir + " not found (build the game first, or pass --assets)";
        return false;
    }
    for (const char* folder : {"res", "shared", "phone", "tablet"}) {
        if (!files->isDirectoryExist(dir + "/" + folder)) {
            problem = "asset folder " + dir + " has no " + folder +
                      "/ folder, so it is not the game's asset tree (build the game first, or pass "
                      "--assets)";
            return false;
        }
    }
    // Every label needs its font; a missing or damaged one is named here rather than found by a
    // screen that cannot show its text.
    for (const std::string& name : engine::FileUtils::aliasedFontNames()) {
        const std::string shipped = engine::FileUtils::fontAliasFor(name);
        const std::string path = dir + "/res/" + shipped;
        std::string wrong;
        if (!engine::FontCache::getInstance()->probe(path, wrong)) {
            problem = "font " + path + " is " + wrong +
                      " (the game's text needs it; reinstall or rebuild the assets)";
            return false;
        }
    }
    return true;
}

void GameLauncher::installPlugins(const CommandLine& options) {
    plugins::PluginRegistry* plugins = plugins::PluginRegistry::getInstance();
    if (options.headless) {
        // Everything the services would send outwards is recorded for the dump instead.
        plugins::RecordingServices::install();
    } else {
        plugins->setAnalytics(
            std::make_unique<plugins::DesktopAnalytics>(plugins::BuildSettings::getInstance()->getAnalyticsTrackingId()));
        plugins->setLeaderboards(std::make_unique<plugins::DesktopLeaderboards>());
        plugins->setShare(std::make_unique<plugins::DesktopShare>());
    }
    if (options.simulatedAds) plugins->setAds(std::make_unique<plugins::SimulatedAds>());
    else plugins->setAds(std::make_unique<plugins::NoAds>());
}

int GameLauncher::runWindow(const CommandLine& options) {
    // The SDL add-ons a window needs are loaded first, before any other thread runs: loaded on a
    // thread beside the start-up, SDL2_mixer and the thirty libraries behind it held up the
    // window's own work for as long (while a library is being loaded, making a thread, loading the
    // GL driver or looking up its functions waits).
    engine::SdlImageLibrary::get();
    engine::SdlMixerLibrary::get();
    std::string problem;
    if (!engine::SdlDisplay::open(problem)) {
        std::cerr << "korvella: " << problem << "\n";
        return 1;
    }
    if (!prepareEngine(options)) return 1;
    installPlugins(options);

    engine::WindowConfig config;
    if (options.frame) {
        config.width = int(options.frame->width);
        config.height = int(options.frame->height);
    }
    if (options.dpi) config.dpi = *options.dpi;
    if (options.platform) config.platform = *options.platform;
    AppDelegate app;
    return engine::SdlHost(config).run(app);
}

int GameLauncher::runHeadless(const CommandLine& options) {
    // Standard input is run line by line as it arrives, so a program can play through a pipe;
    // a file is read whole first, which tells whether its screenshots need pixels up front.
    const bool streamed = options.scriptPath == "-";
    std::vector<std::string> lines;
    if (!streamed) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::cerr << "korvella: cannot read script " << options.scriptPath << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        lines = AutomationRunner::splitLines(text.str());
    }
    if (!prepareEngine(options)) return 1;
    installPlugins(options);

    engine::HeadlessConfig config;
    if (options.frame) config.framePixels = *options.frame;
    if (options.dpi) config.dpi = *options.dpi;
    if (options.platform) config.platform = *options.platform;
    config.drawPixels = !streamed && AutomationRunner::needsPixels(lines);
    int status = 0;
    {
        engine::HeadlessHost host(config);
        AppDelegate app;
        if (!host.launch(app)) {
            std::cerr << "korvella: the game did not start\n";
            return 1;
        }
        AutomationRunner runner(host, std::cout, std::cerr);
        status = streamed ? runner.run(std::cin) : runner.run(lines);
    }
    engine::UserDefault::getInstance()->flush();
    plugins::PluginRegistry::getInstance()->reset();
    return status;
}
