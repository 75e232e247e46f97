// Opening URLs on the desktop: which URLs are refused, and the opener gets the URL as one argument.
#include "LogCapture.h"
#include "TempDir.h"

#include "platform/sdl/DesktopPlatformServices.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using engine::DesktopPlatformServices;

namespace {

TEST(DesktopPlatformServices, OnlyWebAndMailAddressesWithoutControlCharactersAreOpenable) {
    struct Case {
        // A std::string and not a char pointer, because one case has a zero byte inside. Its
        // length of 27 is 25 characters of address, the zero byte and the x; a plain literal would
        // end at the zero and look like a valid address.
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"https://www.korvella.example/terms", true},
        {"http://www.korvella.example/apps/Korvella?utm_source=facebook&score=12", true},
        {"HTTPS://www.korvella.example/", true},
        {"mailto:support@korvella.example?subject=Korvella&body=Platform:%20x%0D%0A", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://korvella.example/", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"mailto:", false},
        {"https://korvella.example/\nsecond line", false},
        {"https://korvella.example/\ttab", false},
        {std::string("https://korvella.example/\0x", 27), false},
        {"https://korvella.example/\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopPlatformServices::isOpenableUrl(c.url), c.openable) << c.url;
    }
}

// Puts a small shell script in the place of the desktop's opener through KORVELLA_OPENER, so that
// a test can read back exactly which arguments the started program received.
class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes its argument count and each argument on its own line, then renames the result
        // into place so the test never reads a half-written file.
        opener = dir.write(
            "opener.sh",
            "#!/bin/sh\n"
            "out='" +
                dir.path() +
                "/argv'\n"
                "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                "mv \"$out.tmp\" \"$out\"\n");
        // A freshly written file is not executable, and without this permission the script could
        // not be started.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        ::setenv("KORVELLA_OPENER", opener.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("KORVELLA_OPENER"); }

    // The opener's recorded argv, once it has finished.
    std::string waitForArgv(DesktopPlatformServices& services) {
        // The opener runs as a separate process, so its result has to be waited for. reapChildren
        // returns how many children are still running; the loop ends at 0, or after ten seconds so
        // that a hanging opener fails the test instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (services.reapChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return readText(dir / "argv");
    }

    TempDir dir;
    std::string opener;
};

TEST_F(OpenerTest, TheUrlArrivesAsExactlyOneArgumentWithoutAShell) {
    DesktopPlatformServices services;
    // The address is full of characters that a shell would act on: a space, both quotes, &, ;, $(
    // ), backquotes and a pipe. Passed through a shell, it would be split up and the touch command
    // could create the file pwned.
    const std::string url = "https://www.korvella.example/a b?q='x\"y'&z=1;touch " + dir.path() +
                            "/pwned;$(id)`id`|cat";
    ASSERT_TRUE(services.openURL(url));
    // The leading 1 is the script's argument count, and the whole address follows unchanged on the
    // next line.
    EXPECT_EQ(waitForArgv(services), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_EQ(services.reapChildren(), 0u);
}

TEST_F(OpenerTest, RefusedUrlsNeverStartTheOpener) {
    DesktopPlatformServices services;
    LogCapture logs;
    EXPECT_FALSE(services.openURL("file:///etc/passwd"));
    EXPECT_FALSE(services.openURL("https://korvella.example/\n--evil"));
    // With no child left to wait for, the check for argv below cannot simply be too early for an
    // opener that is still writing.
    EXPECT_EQ(services.reapChildren(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "argv"));
    EXPECT_TRUE(logs.contains("only http, https and mailto"));
}

TEST_F(OpenerTest, AnOpenerThatCannotStartReportsFailure) {
    ::setenv("KORVELLA_OPENER", (dir / "no-such-opener").c_str(), 1);
    // The variable set above replaces the script from SetUp with a path that does not exist;
    // TearDown removes it again.
    DesktopPlatformServices services;
    LogCapture logs;
    // The address itself is acceptable, so false here can come only from the failed start, which
    // openURL has to know about before it returns.
    EXPECT_FALSE(services.openURL("https://www.korvella.example/"));
    EXPECT_TRUE(logs.contains("cannot start"));
}

TEST(DesktopPlatformServices, AMessageBoxWithoutVideoBecomesALogLine) {
    DesktopPlatformServices services;
    LogCapture logs;
    // The text is passed first and the title second, but the log line puts the title in front.
    services.messageBox("Best score, draw one: 10", "Leaderboards");
    EXPECT_TRUE(logs.contains("Leaderboards: Best score, draw one: 10"));
}

} // namespace
