// After a daily challenge is won, the win screen's continue button leads to the calendar on the
// month of that challenge, with its day selected and marked completed, over the next game.
#include "CalendarFixture.h"
#include "win/WinFixture.h"

namespace {
using namespace win_test;

testing_support::WorldOptions onJanuary15th2021() {
    testing_support::WorldOptions options;
    options.today = "2021-01-15";
    return options;
}

class WinToCalendar : public WinFixture {
protected:
    WinToCalendar() : WinFixture(onJanuary15th2021()) {}

    nlohmann::json dump() const { return StateDump::build(); }
    void tapTarget(const std::string& name, double settle = 0.4) {
        nlohmann::json box = dump()["targets"][name];
        ASSERT_TRUE(box.is_array()) << name;
        tapAt({box[0].get<float>() + 0.5f * box[2].get<float>(),
               box[1].get<float>() + 0.5f * box[3].get<float>()},
              settle);
    }
    // The challenge is dealt again as the home run, which taps win, under its own index.
    void winAsHomeRun(int index) {
        game()->startNewGame(index, homeRun().layoutString(), false);
        world.seconds(1.0);
        while (deck()->containsCards()) {
            if (Card* top = deck()->getLastAvailableCard())
                tapAt(top->getPosition());
            else
                tapStock();
        }
        while (!board()->isScreenOpen()) {
            Card* fits = columnTopThatGoesHome();
            ASSERT_NE(fits, nullptr);
            tapAt(fits->getPosition());
        }
    }
};
} // namespace

TEST_F(WinToCalendar, ContinueShowsTheMonthOfTheChallengeWonWithItsDayMarked) {
    board()->openDailyChallengeScreen(false);
    world.seconds(0.3);
    tapTarget("daily.left");
    tapTarget("daily.cell.31");
    tapTarget("daily.play", 1.0);
    ASSERT_EQ(board()->getChallengeIndex(), 1412);
    winAsHomeRun(1412);
    nlohmann::json won = dump()["win"];
    ASSERT_TRUE(won.is_object());

    tapTarget("win.main");
    nlohmann::json state = dump();
    EXPECT_FALSE(state["screens"]["win"].get<bool>());
    ASSERT_TRUE(state["screens"]["daily"].get<bool>());
    EXPECT_EQ(state["gameType"], 0); // the next game is dealt beneath
    const nlohmann::json& daily = state["daily"];
    EXPECT_EQ(daily["year"], 2020);
    EXPECT_EQ(daily["month"], 11);
    EXPECT_EQ(daily["selectedCell"], 31);
    EXPECT_EQ(daily["playCell"], 31);
    EXPECT_EQ(daily["completedCells"], nlohmann::json::array({31}));
    EXPECT_EQ(daily["dateLabel"], "31 DECEMBER, COMPLETED!");
    DailyChallengeScreen::Shown shown = board()->getDailyChallengeScreen()->getShown();
    EXPECT_TRUE(shown.result.shown);
    // The result stored by the win, as the win screen showed it.
    EXPECT_EQ(shown.result.score, won["score"]);
    EXPECT_EQ(shown.result.moves, won["moves"]);
    EXPECT_EQ(shown.result.time, won["time"]);
    EXPECT_TRUE(shown.playAgainShown);
    EXPECT_TRUE(shown.playDayMarked);
}
