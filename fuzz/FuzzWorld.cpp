// Shared set-up of the fuzz targets.
#include "FuzzWorld.h"

#include "app/AppDelegate.h"
#include "daily/CalendarUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomEngine.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/RecordingServices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

// A failure ends in abort(), which runs no static destructors, so the scratch folder and the input
// files in it stay on disk after a failed check.
void check(bool ok, const char* condition, const std::string& message) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s: %s\n", condition, message.c_str());
    std::abort();
}

namespace {
// Lives as the one static object inside scratch(): the first call makes the folder and a normal
// exit removes it.
struct Scratch {
    std::string path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "korvella-fuzz-XXXXXX").string();
        // mkdtemp fills in the trailing X's in place, so the pattern has to be a mutable string.
        path = ::mkdtemp(pattern.data());
        // Targets that ask for the writable path must call scratch() or game() first, or they get
        // a path outside this folder.
        engine::FileUtils::getInstance()->setWritablePath(path + "/data");
        engine::setLogSink([](const std::string&) {});
    }
    ~Scratch() {
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};
} // namespace

const std::string& scratch() {
    static Scratch folder;
    return folder.path;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The first call settles the tree: a later one finds the root and returns it, whatever name it
// passes. The replaced file is left out but its folder is made, so a target's write creates a
// plain file there instead of following a link into the built assets.
std::string assetTreeWith(const std::string& replaced) {
    const fs::path root = fs::path(scratch()) / "assets";
    if (fs::exists(root)) return root.string();
    for (const auto& entry : fs::recursive_directory_iterator(KORVELLA_FUZZ_ASSET_DIR)) {
        const fs::path relative = fs::relative(entry.path(), KORVELLA_FUZZ_ASSET_DIR);
        // The iterator yields a folder before its contents, so the parent exists by the time a
        // link is made in it.
        if (entry.is_directory())
            fs::create_directories(root / relative);
        else if (relative != fs::path(replaced))
            fs::create_symlink(entry.path(), root / relative);
    }
    return root.string();
}

engine::HeadlessHost& game(const std::string& assetRoot) {
    struct Game {
        std::unique_ptr<AppDelegate> app;
        std::unique_ptr<engine::HeadlessHost> host;
    };
    // The initialiser runs once, so the asset root of any later call is ignored. Order matters:
    // scratch() redirects the writable path before the settings are reloaded, and the seeds and
    // the date are fixed before launch, so that the game starts alike in each process.
    static Game* running = [&assetRoot] {
        scratch();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(assetRoot.empty() ? KORVELLA_FUZZ_ASSET_DIR : assetRoot);
        engine::UserDefault::getInstance()->reload();
        engine::RandomEngine::getInstance()->seed(1);
        engine::RandomEngine::getInstance()->setFixedSeedBase(1);
        CalendarUtils::setFixedToday(CalendarUtils::parseDate("2024-03-15"));
        plugins::RecordingServices::install();
        auto* made = new Game; // kept for the process: the fuzzer never returns from its loop
        made->host = std::make_unique<engine::HeadlessHost>(engine::HeadlessConfig{});
        made->app = std::make_unique<AppDelegate>();
        check(made->host->launch(*made->app), "launch", "the game did not start");
        return made;
    }();
    return *running->host;
}

// The 32-bit FNV-1a hash with the salt mixed into its start value, so one input can give several
// differing numbers. Overflow wraps, and empty input returns the start value: with salt 1 that is
// 2166136260.
uint32_t mix(const uint8_t* data, size_t size, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    return h;
}

} // namespace fuzz
