// The clock text: minutes and seconds, each with at least two digits, minutes unbounded.
#include "screens/GameUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks the clock text made by GameUI::createNiceTimeString, running one test body over a table
// that pairs a number of seconds with the exact string expected.
struct TimeCase {
    int seconds;
    const char* text;
};

class TimeStringTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeStringTest, FormatsMinutesAndSeconds) {
    EXPECT_EQ(GameUI::createNiceTimeString(GetParam().seconds), GetParam().text);
}

// Minutes are not carried into hours: 3665 = 61 x 60 + 5 gives 61:05, and 6005 needs a third
// minute digit.
INSTANTIATE_TEST_SUITE_P(Clock, TimeStringTest,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{7, "00:07"},
                                           TimeCase{9, "00:09"}, TimeCase{59, "00:59"},
                                           TimeCase{60, "01:00"}, TimeCase{65, "01:05"},
                                           TimeCase{600, "10:00"}, TimeCase{754, "12:34"},
                                           TimeCase{3665, "61:05"}, TimeCase{6005, "100:05"}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) {
                             // GoogleTest needs distinct names, so a number of seconds may appear
                             // only once in the table.
                             return "s" + std::to_string(info.param.seconds);
                         });
} // namespace
