// The program in bad situations: a broken asset tree, missing or damaged fonts, sheets and frame
// lists, unusable data folders, hostile settings files, no display, bad options. Each gives one
// clear message naming the file and the problem, a non-zero exit where the game cannot go on,
// never a signal, and leaves stored data where it was.
#include "e2e_script/GameProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A working folder with a copy of the built asset tree made of links, so that a case can replace
// or remove any one file without touching the build's tree.
class BadSituation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game_program::binary()) GTEST_SKIP() << "KORVELLA_BINARY is not set";
        std::string pattern = (fs::temp_directory_path() / "korvella-bad-XXXXXX").string();
        work = ::mkdtemp(pattern.data());
        for (const char* folder : {"res", "res/fonts", "res/sounds", "shared", "phone", "tablet"}) {
            fs::create_directories(assets() / folder);
            for (const auto& entry :
                 fs::directory_iterator(fs::path(KORVELLA_TEST_ASSET_DIR) / folder))
                if (entry.is_regular_file())
                    fs::create_symlink(entry.path(), assets() / folder / entry.path().filename());
        }
    }
    void TearDown() override {
        std::error_code ignored;
        if (!work.empty()) fs::remove_all(work, ignored);
    }

    fs::path assets() const { return work / "assets"; }
    fs::path data() const { return work / "data"; }
    // Replaces a file of the asset tree by the given bytes (or removes it: nullopt).
    void replaceAsset(const std::string& name, std::optional<std::string> bytes) const {
        fs::remove(assets() / name);
        if (bytes) std::ofstream(assets() / name, std::ios::binary) << *bytes;
    }
    void writeData(const std::string& name, const std::string& text) const {
        fs::create_directories(data());
        std::ofstream(data() / name, std::ios::binary) << text;
    }
    // A headless run of a one-dump script; extra is shell text.
    game_program::Output run(const std::string& extra = "", const std::string& cwd = "") const {
        std::ofstream(work / "script.txt") << "wait 1\ndump\n";
        return game_program::runProgram("--headless --script " + quoted(work / "script.txt") +
                                            " --assets " + quoted(assets()) + " " + extra,
                                        cwd.empty() ? work.string() : cwd);
    }
    game_program::Output runWithData(const std::string& extra = "") const {
        return run("--data-dir " + quoted(data()) + " " + extra);
    }
    static std::string quoted(const fs::path& p) { return game_program::shellQuoted(p.string()); }
    static nlohmann::json firstDump(const game_program::Output& out) {
        return nlohmann::json::parse(out.out.substr(0, out.out.find('\n')), nullptr, false);
    }

    fs::path work;
};

} // namespace

// Cases where the program cannot go on: it says why, names the file, exits non-zero, and writes
// nothing into the data folder.
TEST_F(BadSituation, ABrokenAssetTreeOrFontStopsTheStartWithItsName) {
    const std::string font = "res/fonts/RobotoCondensed-Bold.ttf";
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* message;
    } cases[] = {
        {"asset folder missing", [&] { fs::rename(assets(), work / "moved"); }, "not found"},
        {"asset folder empty",
         [&] {
             fs::remove_all(assets());
             fs::create_directory(assets());
         },
         "has no res/ folder"},
        {"font missing", [&] { replaceAsset(font, std::nullopt); },
         "RobotoCondensed-Bold.ttf is missing"},
        {"font empty", [&] { replaceAsset(font, ""); }, "RobotoCondensed-Bold.ttf is empty"},
        {"font damaged", [&] { replaceAsset(font, std::string(4096, '\x7f')); },
         "RobotoCondensed-Bold.ttf is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.breakIt();
        game_program::Output out = runWithData();
        EXPECT_EQ(out.signal, 0);
        EXPECT_EQ(out.status, 1) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        EXPECT_TRUE(out.out.empty());
        EXPECT_FALSE(fs::exists(data() / "settings.json"));
    }
}

TEST_F(BadSituation, AMissingOrDamagedSheetIsNamedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        const char* file;
        std::optional<std::string> bytes;
        const char* message;
    } cases[] = {
        {"frame list missing", "phone/cards_front.plist", std::nullopt,
         "missing sprite sheet: cards_front.plist"},
        {"frame list damaged", "phone/cards_front.plist", std::string("<plist><dict"),
         "cards_front.plist is damaged"},
        {"sheet image damaged", "phone/cards_front.png", std::string("\x89PNG\r\n\x1a\nbroken", 14),
         "cannot read image"},
        {"image missing", "phone/bg_fill.png", std::nullopt, "missing image: bg_fill.png"},
        // A header claiming 100000 x 100000 pixels: decoding it would ask for 40 GB.
        {"sheet image oversized", "phone/cards_front.png",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29),
         "is larger than a texture can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Without the texture page the game reads the sheets and images themselves.
        replaceAsset("phone/texturePage.txt", std::nullopt);
        replaceAsset(c.file, c.bytes);
        game_program::Output out = runWithData();
        EXPECT_EQ(out.signal, 0);
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        nlohmann::json dump = firstDump(out);
        ASSERT_TRUE(dump.is_object()) << out.out;
        EXPECT_GT(dump["missingAssets"], 0);
        int dealt = 0;
        for (const auto& column : dump["columns"])
            dealt += int(column.size());
        EXPECT_EQ(dealt, 28); // the deal itself is whole
    }
}

// A texture page that cannot be used is named, and the game draws from the sheets and images
// the page copies, missing nothing.
TEST_F(BadSituation, AnUnusableTexturePageIsNamedAndTheSheetsAreUsed) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"page image damaged", "phone/texturePage.png", std::string("\x89PNG\r\n\x1a\nbroken", 14),
         "cannot read image"},
        {"index damaged", "phone/texturePage.txt", "page texturePage.png\nfile a.png 1 2\n",
         "texturePage.txt is damaged at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        replaceAsset(c.file, c.bytes);
        game_program::Output out = runWithData();
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        nlohmann::json dump = firstDump(out);
        ASSERT_TRUE(dump.is_object()) << out.out;
        EXPECT_EQ(dump["missingAssets"], 0);
        EXPECT_EQ(dump["render"]["quads"], 125) << "the whole board is drawn";
    }
}

TEST_F(BadSituation, UnusableDataFoldersAndOptionsAreRefusedWithTheirName) {
    std::ofstream(work / "a-file") << "not a folder";
    struct Case {
        const char* options;
        int status;
        const char* message;
    } cases[] = {
        {"--data-dir ''", 2, "empty --data-dir"},
        {"--data-dir a-file", 1, "cannot use data folder a-file"},
        {"--assets ''", 2, "empty --assets"},
        {"--script ''", 2, "empty --script"},
        {"--frame 0x10", 2, "bad --frame '0x10'"},
        {"--seed -1", 2, "bad --seed '-1'"},
        {"--no-such-option", 2, "unknown option '--no-such-option'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        game_program::Output out = run(c.options);
        EXPECT_EQ(out.signal, 0);
        EXPECT_EQ(out.status, c.status) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
        if (c.status == 2) { // a refused option shows the usage
            EXPECT_NE(out.err.find("usage:"), std::string::npos) << out.err;
        }
    }
    // A script that cannot be read is named.
    game_program::Output out =
        game_program::runProgram("--headless --script no-such-script.txt", work.string());
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.err.find("cannot read script no-such-script.txt"), std::string::npos) << out.err;
}

TEST_F(BadSituation, ARelativeDataFolderKeepsTheSettingsBetweenRuns) {
    // Each start counts a game begun; the second run must read what the first one stored.
    for (int runNumber = 1; runNumber <= 2; ++runNumber) {
        game_program::Output out = run("--data-dir saves");
        ASSERT_EQ(out.status, 0) << out.err;
        nlohmann::json dump = firstDump(out);
        EXPECT_EQ(dump["settings"]["gamesCounter"], runNumber);
    }
    EXPECT_TRUE(fs::exists(work / "saves" / "settings.json"));
}

TEST_F(BadSituation, AHostileSettingsFileIsSetAsideAndThePlayerTold) {
    struct Case {
        const char* name;
        std::string content;
        const char* problem;
    } cases[] = {
        {"truncated", "{\"soundsEnabled\": fal", "not valid JSON"},
        {"deeply nested", "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}",
         "nested more than 64 levels deep"},
        {"not an object", "[true]", "does not hold a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeData("settings.json", c.content);
        game_program::Output out = runWithData();
        EXPECT_EQ(out.signal, 0);
        ASSERT_EQ(out.status, 0) << out.err;
        nlohmann::json dump = firstDump(out);
        ASSERT_TRUE(dump.is_object());
        ASSERT_EQ(dump["messageBoxes"].size(), 1u) << dump["messageBoxes"];
        EXPECT_NE(dump["messageBoxes"][0].dump().find(c.problem), std::string::npos)
            << dump["messageBoxes"];
        EXPECT_EQ(game_program::readFile(data() / "settings.json.damaged"), c.content);
    }
}

TEST_F(BadSituation, TheWindowWithoutADisplaySaysSoAndEnds) {
    // "timeout" guards against the old behaviour: a window running unseen for ever.
    game_program::Output out = game_program::runProgram(
        "--data-dir " + quoted(data()) + " --assets " + quoted(assets()), work.string(),
        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -s KILL 30");
    EXPECT_EQ(out.signal, 0);
    EXPECT_EQ(out.status, 1) << out.err;
    EXPECT_NE(out.err.find("no display to open the window on"), std::string::npos) << out.err;
    EXPECT_NE(out.err.find("--headless"), std::string::npos) << out.err;
}

TEST_F(BadSituation, ScriptValuesAtTheirExtremesAreRefusedWithTheirLine) {
    // Each was taken before: a wait or drag this long overflowed the frame count or ran for ever,
    // a finger or size this large overflowed the integer it became.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"wait 1e300", "expected: wait SECONDS (0 to 86400)"},
        {"wait 86401", "expected: wait SECONDS (0 to 86400)"},
        {"drag 1 2 3 4 1e18", "expected: drag"},
        {"down 1 2 1e12", "expected: down X Y [FINGER] (a finger is 0 to 99)"},
        {"up 1 2 2.5", "expected: up X Y [FINGER] (a finger is 0 to 99)"},
        {"move 1e30 5", "expected: move X Y"},
        {"tap 5 -2e9", "expected: tap X Y"},
        {"resize 99999 100", "expected: resize W H (1 to 16384 pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(work / "script.txt") << "wait 0.1\n" << c.line << "\ndump\n";
        game_program::Output out = game_program::runProgram(
            "--headless --script " + quoted(work / "script.txt") + " --assets " + quoted(assets()) +
                " --data-dir " + quoted(data()),
            work.string(), "timeout -s KILL 30");
        EXPECT_EQ(out.signal, 0);
        EXPECT_EQ(out.status, 2) << out.err;
        EXPECT_NE(out.err.find("script line 2: " + std::string(c.message)), std::string::npos)
            << out.err;
        EXPECT_TRUE(out.out.empty()); // the dump after it did not run
    }
}
