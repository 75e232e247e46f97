// The game program's options: --today takes only real dates written YYYY-MM-DD.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
bool parseToday(const std::string& value, CommandLine& out, std::string& error) {
    std::vector<std::string> args = {"korvella", "--today", value};
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so args is complete before argv is built and
    // outlives the call to parse.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return CommandLine::parse(int(argv.size()), argv.data(), 1, out, error);
}
} // namespace

TEST(CommandLineToday, TakesRealDatesAndRefusesTheRest) {
    // The refused values differ in kind: 2021-02-29 and 2019-04-31 are days their months lack,
    // 2019-9-01 drops a digit, and -001-01-01 and +019-09-01 have the right length but a sign in
    // place of a digit.
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {
        {"2019-09-01", true},   {"2020-02-29", true},  {"2017-02-18", true},  {"2021-02-29", false},
        {"2019-13-01", false},  {"2019-04-31", false}, {"-001-01-01", false}, {"2019-9-01", false},
        {"2019-09-01x", false}, {"+019-09-01", false}, {"", false},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        EXPECT_EQ(parseToday(c.text, options, error), c.accepted) << c.text;
        if (c.accepted)
            EXPECT_EQ(options.today, c.text);
        else
            EXPECT_NE(error.find("--today"), std::string::npos) << c.text;
    }
}
