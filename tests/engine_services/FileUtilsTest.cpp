// Asset lookup order, font aliases, the writable directory, atomic writes, missing-asset counts.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/FontCache.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

// Points the process-wide FileUtils at a temporary asset root and checks which path, content or
// log line comes back for a given name. Tests lay out small files under the root or in further
// temporary directories, then call the singleton and compare. Because its asset root, search
// paths, writable path and missing-asset list outlive a test, the fixture sets what the tests need
// beforehand and clears it afterwards. Tests that change environment variables or the working
// directory put them back themselves.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files()->setAssetRoot(root.path());
        files()->setSearchPaths({"res", "shared", "phone"});
        files()->resetMissingAssets();
    }
    // An empty writable path brings back the default choice from the environment, which the XDG
    // and home-folder tests rely on when other tests ran before them in the same process.
    void TearDown() override {
        files()->setAssetRoot("");
        files()->setSearchPaths({});
        files()->setWritablePath("");
        files()->resetMissingAssets();
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    // Googletest builds a new fixture for each test, so the tree starts empty; it is deleted after
    // TearDown has detached FileUtils from it.
    TempDir root;
};

// The copies are layered so that the winner shows the order: a.png is in three folders and must
// come from res, b.png is in two and must come from shared, c.png is in phone alone.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    root.write("res/a.png", "res");
    root.write("shared/a.png", "shared");
    root.write("phone/a.png", "phone");
    root.write("shared/b.png", "shared");
    root.write("phone/b.png", "phone");
    root.write("phone/c.png", "phone");
    root.write("d.png", "root");
    // Asked for with its res/ prefix, this name fails under all three search paths
    // (res/res/sounds/win2.mp3 and so on) and is found when the root itself is tried last.
    root.write("res/sounds/win2.mp3", "sound");
    root.write("tablet/e.png", "tablet");

    // An empty expected path means "not found" and also drives the isFileExist check, so the two
    // calls cannot disagree unnoticed.
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"a.png", root / "res/a.png"},
        {"b.png", root / "shared/b.png"},
        {"c.png", root / "phone/c.png"},
        {"d.png", root / "d.png"},
        {"res/sounds/win2.mp3", root / "res/sounds/win2.mp3"}, // found through root/name
        {"e.png", ""},                                         // not on the search paths
        {"missing.png", ""},
        {"", ""},
        {"res", ""}, // directories are not files
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files()->isFileExist(c.name), !c.expected.empty()) << c.name;
    }

    // The new list replaces the old one, so phone now beats res. The trailing slash must not be
    // doubled in the result, which is compared as a plain string.
    files()->setSearchPaths({"phone/", "res"});
    EXPECT_EQ(files()->fullPathForFilename("a.png"), root / "phone/a.png");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre) {
    // This directory lies outside the asset root, so the file can be found only if the root is not
    // put in front of an absolute path.
    TempDir elsewhere;
    const std::string file = elsewhere.write("x.txt", "hello");
    EXPECT_EQ(files()->fullPathForFilename(file), file);
    EXPECT_EQ(files()->getStringFromFile(file), "hello");
    // A missing absolute path gives an empty string, not the path that was passed in.
    EXPECT_EQ(files()->fullPathForFilename(elsewhere / "nope.txt"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsTextAndBytes) {
    // The length is given because the text holds a NUL: 6 bytes for line1 and its newline, 5 for
    // line2, 1 NUL, 6 for binary and 1 for 0xff make 19. Without it the string would stop after 11
    // bytes.
    const std::string content("line1\nline2\0binary\xff", 19);
    root.write("shared/data.bin", content);
    EXPECT_EQ(files()->getStringFromFile("data.bin"), content);
    EXPECT_EQ(files()->getDataFromFile("data.bin"),
              std::vector<uint8_t>(content.begin(), content.end()));
    // A missing file reads as empty content, so callers of these two functions cannot tell it from
    // an empty file by the result alone.
    EXPECT_EQ(files()->getStringFromFile("absent.bin"), "");
    EXPECT_TRUE(files()->getDataFromFile("absent.bin").empty());
}

TEST_F(FileUtilsTest, FontNamesResolveToTheShippedFreeFonts) {
    root.write("res/fonts/Lato-Bold.ttf", "lato bold");
    root.write("res/fonts/RobotoCondensed-Bold.ttf", "roboto");
    root.write("res/fonts/Other.ttf", "other");
    // The shipped font that this name maps to is deliberately not written here, so the lookup has
    // to fall back to the named file.
    root.write("res/fonts/AvenirLTStd-Medium.ttf", "the named font itself");

    EXPECT_EQ(files()->resolveFontPath("fonts/AvenirNext-Bold.ttf"),
              root / "res/fonts/Lato-Bold.ttf");
    EXPECT_EQ(files()->resolveFontPath("fonts/AvenirNextCondensed-DemiBold.ttf"),
              root / "res/fonts/RobotoCondensed-Bold.ttf");
    // No alias: the name itself. Alias missing: the named file if it exists.
    EXPECT_EQ(files()->resolveFontPath("fonts/Other.ttf"), root / "res/fonts/Other.ttf");
    EXPECT_EQ(files()->resolveFontPath("fonts/AvenirLTStd-Medium.ttf"),
              root / "res/fonts/AvenirLTStd-Medium.ttf");
    // Neither the alias target nor the named file exists in this tree, so nothing is left to
    // return.
    EXPECT_EQ(files()->resolveFontPath("fonts/AvenirNext-DemiBold.ttf"), "");
}

// Runs without the fixture and looks at the real assets folder in the source tree, so an alias
// added without its font or licence file fails here once its name is in the list.
TEST(FontAliases, EveryNamedFontHasAShippedFileWithItsLicence) {
    const std::string fonts = std::string(KORVELLA_SOURCE_DIR) + "/assets/fonts/";
    for (const char* name :
         {"fonts/AvenirNext-Bold.ttf", "fonts/AvenirNext-DemiBold.ttf",
          "fonts/AvenirNextCondensed-DemiBold.ttf", "fonts/AvenirLTStd-Medium.ttf"}) {
        const std::string alias = FileUtils::fontAliasFor(name);
        ASSERT_NE(alias, name);
        // rfind with position 0 can match only at the start, which makes this a prefix test. It is
        // an assertion because substr(6) below cuts off exactly these six characters.
        ASSERT_EQ(alias.rfind("fonts/", 0), 0u) << alias;
        const std::string shipped = fonts + alias.substr(6);
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(shipped)) << shipped;
        // "-C" is a set of characters: the family ends at the first dash or capital C after the
        // folder. fonts/Lato-Bold.ttf gives Lato, and fonts/RobotoCondensed-Bold.ttf gives Roboto,
        // so both Roboto widths would share one licence file.
        const std::string family = alias.substr(6, alias.find_first_of("-C", 6) - 6);
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(fonts + "LICENSE-" + family + ".txt"))
            << family;
    }
}

TEST_F(FileUtilsTest, WritablePathDefaultsToTheXdgDataDirectoryAndIsCreated) {
    TempDir home;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv; savedXdg is later
    // tested only for null.
    const std::string xdgBackup = savedXdg ? savedXdg : "";
    const std::string homeBackup = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
    // Asking for the path is what creates the folder, and the environment is looked at again on
    // later calls, as the HOME step below shows. The result ends in a slash so that callers can
    // append a file name.
    EXPECT_EQ(files()->getWritablePath(), home / "xdg/korvella/");
    EXPECT_TRUE(files()->isDirectoryExist(home / "xdg/korvella"));

    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", home.path().c_str(), 1);
    EXPECT_EQ(files()->getWritablePath(), home / ".local/share/korvella/");
    EXPECT_TRUE(files()->isDirectoryExist(home / ".local/share/korvella"));

    // An explicit path wins over both variables, and its trailing slash is kept single.
    files()->setWritablePath(home / "custom/data/");
    EXPECT_EQ(files()->getWritablePath(), home / "custom/data/");
    EXPECT_TRUE(files()->isDirectoryExist(home / "custom/data"));

    // If the variable was not set at the start, the unsetenv above has already left it that way.
    if (savedXdg) ::setenv("XDG_DATA_HOME", xdgBackup.c_str(), 1);
    ::setenv("HOME", homeBackup.c_str(), 1);
}

TEST_F(FileUtilsTest, ARelativeWritableFolderIsTakenFromTheWorkingDirectory) {
    // Relative names are asset names to the readers, so a relative writable folder would be read
    // in the asset tree and written beside the working directory.
    TempDir work;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    // The path is made absolute and normalised when it is set: with work as the current directory,
    // saves/./games/ becomes work/saves/games/.
    files()->setWritablePath("saves/./games/");
    std::filesystem::current_path(before); // changing directory afterwards changes nothing
    EXPECT_EQ(files()->getWritablePath(), work / "saves/games/");
    ASSERT_TRUE(files()->writeStringToFile("kept", files()->getWritablePath() + "settings.json"));
    EXPECT_TRUE(files()->isFileExist(files()->getWritablePath() + "settings.json"));
    EXPECT_EQ(files()->getStringFromFile(files()->getWritablePath() + "settings.json"), "kept");
}

TEST_F(FileUtilsTest, WithoutAUsableHomeTheAccountsHomeFolderIsUsed) {
    // getpwuid gives null for a user without an entry, as can happen in containers, so the test is
    // skipped instead of failing there.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/')
        GTEST_SKIP() << "this account has no home folder in the password database";
    const std::string expected = std::string(entry->pw_dir) + "/.local/share/korvella/";
    // Folders this test makes in the real home are removed again.
    std::vector<std::string> made;
    // This must run before the first getWritablePath, which creates the folders. Inserting at the
    // front puts the deepest folder first, because rmdir cannot remove a parent that still has a
    // child.
    for (const char* sub : {"/.local", "/.local/share", "/.local/share/korvella"})
        if (!files()->isDirectoryExist(std::string(entry->pw_dir) + sub))
            made.insert(made.begin(), std::string(entry->pw_dir) + sub);
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdgBackup = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string homeBackup = savedHome ? savedHome : "";
    ::unsetenv("XDG_DATA_HOME");

    // All three values are unusable as a home: a relative one would make the data folder depend on
    // the working directory.
    struct Case {
        const char* name;
        const char* home; // nullptr: unset
    } cases[] = {{"unset", nullptr}, {"empty", ""}, {"relative", "some/folder"}};
    for (const Case& c : cases) {
        if (c.home)
            ::setenv("HOME", c.home, 1);
        else
            ::unsetenv("HOME");
        EXPECT_EQ(files()->getWritablePath(), expected) << c.name;
    }

    if (savedXdg) ::setenv("XDG_DATA_HOME", xdgBackup.c_str(), 1);
    if (savedHome) ::setenv("HOME", homeBackup.c_str(), 1);
    // rmdir removes empty folders only, so anything another program put there in the meantime
    // survives.
    for (const std::string& dir : made)
        ::rmdir(dir.c_str());
}

// The plain .damaged name is already taken, so the file moves to the first free numbered name and
// the older copy keeps its content.
TEST_F(FileUtilsTest, ADamagedFileIsSetAsideUnderAFreeName) {
    TempDir data;
    data.write("leaderboards.json", "one");
    data.write("leaderboards.json.damaged", "older");
    std::string aside;
    ASSERT_TRUE(files()->setAside(data / "leaderboards.json", aside));
    EXPECT_EQ(aside, data / "leaderboards.json.damaged.1");
    EXPECT_EQ(readText(aside), "one");
    EXPECT_EQ(readText(data / "leaderboards.json.damaged"), "older");
    // With no file to move, the call reports failure.
    EXPECT_FALSE(files()->setAside(data / "none.json", aside));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    TempDir data;
    const std::string target = data / "korvellaFree.sav";
    ASSERT_TRUE(files()->writeStringToFile("first", target));
    ASSERT_TRUE(files()->writeStringToFile("second\n", target));
    EXPECT_EQ(readText(target), "second\n");
    // The folder listing would show a temporary file left behind by either write.
    EXPECT_EQ(data.list(), (std::set<std::string>{"korvellaFree.sav"}));

    LogCapture logs;
    // Writing does not create missing parent folders; the listing below also shows that no part of
    // the path was made.
    EXPECT_FALSE(files()->writeStringToFile("x", data / "no/such/dir/file"));
    EXPECT_TRUE(logs.contains("cannot write"));
    EXPECT_EQ(data.list(), (std::set<std::string>{"korvellaFree.sav"}));
}

TEST_F(FileUtilsTest, RemoveRenameAndCreateDirectory) {
    TempDir data;
    ASSERT_TRUE(files()->createDirectory(data / "a/b/c"));
    EXPECT_TRUE(files()->isDirectoryExist(data / "a/b/c"));
    EXPECT_TRUE(files()->createDirectory(data / "a/b/c")); // already there

    data.write("backupScoreList.sav", "new");
    data.write("korvellaFree.sav", "old");
    // This overload takes a folder and two names in it. The target exists already and is replaced
    // by the source.
    EXPECT_TRUE(files()->renameFile(data.path() + "/", "backupScoreList.sav", "korvellaFree.sav"));
    EXPECT_EQ(readText(data / "korvellaFree.sav"), "new");
    EXPECT_FALSE(files()->isFileExist(data / "backupScoreList.sav"));

    EXPECT_TRUE(files()->renameFile(data / "korvellaFree.sav", data / "moved.sav"));
    EXPECT_TRUE(files()->removeFile(data / "moved.sav"));
    // Removing or renaming something that is not there returns false.
    EXPECT_FALSE(files()->removeFile(data / "moved.sav"));
    EXPECT_FALSE(files()->renameFile(data / "none", data / "other"));
}

TEST_F(FileUtilsTest, AFontThatCannotBeOpenedIsReportedUnderTheFileLookedFor) {
    // The game names a font it does not ship; the log names the shipped stand-in that is missing
    // or damaged, which is the file the player has to fix.
    LogCapture logs;
    // The asset root is empty at this point, so neither the alias nor the named font can be found.
    EXPECT_EQ(
        engine::FontCache::getInstance()->getFont("fonts/AvenirNextCondensed-DemiBold.ttf", 30),
        nullptr);
    EXPECT_TRUE(logs.contains("missing font: fonts/RobotoCondensed-Bold.ttf")) << logs.lines.back();
    // The file now exists but holds 300 letters instead of font data, so lookup succeeds and
    // opening fails. The log line then adds the full path and says that it is damaged.
    root.write("res/fonts/Lato-Bold.ttf", std::string(300, 'x'));
    EXPECT_EQ(engine::FontCache::getInstance()->getFont("fonts/AvenirNext-Bold.ttf", 30), nullptr);
    EXPECT_TRUE(logs.contains("missing font: fonts/Lato-Bold.ttf (" +
                              root / "res/fonts/Lato-Bold.ttf" + " is damaged"))
        << logs.lines.back();
    std::string problem;
    // probe tests a font file by path and passes the reason for a refusal back through its second
    // argument.
    EXPECT_FALSE(
        engine::FontCache::getInstance()->probe(root / "res/fonts/Lato-Bold.ttf", problem));
    EXPECT_EQ(problem.rfind("damaged", 0), 0u) << problem;
}

// The kind and the name together make an entry: the repeated image is dropped, while the same name
// as a sprite frame counts again, so four reports give three.
TEST_F(FileUtilsTest, EachDistinctMissingAssetIsCountedAndLoggedOnce) {
    LogCapture logs;
    files()->reportMissingAsset("image", "card_back.png");
    files()->reportMissingAsset("image", "card_back.png");
    files()->reportMissingAsset("sprite frame", "card_back.png");
    files()->reportMissingAsset("sound", "res/sounds/win2.mp3");

    EXPECT_EQ(files()->getMissingAssetCount(), 3);
    // Comparing the whole list also checks the order and that no further line was logged.
    EXPECT_EQ(logs.lines,
              (std::vector<std::string>{"[korvella] missing image: card_back.png",
                                        "[korvella] missing sprite frame: card_back.png",
                                        "[korvella] missing sound: res/sounds/win2.mp3"}));
    files()->resetMissingAssets();
    EXPECT_EQ(files()->getMissingAssetCount(), 0);
}

} // namespace
