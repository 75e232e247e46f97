// The win screen's layout in the four screen classes, and again after a turn of the device: every
// label, icon and button on screen and clear of the others, the buttons stacked in order.
#include "WinFixture.h"

#include "platform/engine/Director.h"

using namespace win_test;

namespace {

struct ClassCase {
    const char* name;
    engine::Size frame;
    engine::TargetPlatform platform;
    bool storedHighScore; // a high score the game cannot reach: the row shows it
};
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

testing_support::WorldOptions optionsFor(const ClassCase& c) {
    testing_support::WorldOptions options;
    options.frame = c.frame;
    options.platform = c.platform;
    return options;
}

bool isText(const std::string& name) {
    return name != "timerIcon" && name != "trophy" && name != "main" && name != "share" &&
           name != "leaderboard";
}

// A label's box holds the line's leading above and below the letters; the letters fill about the
// middle two thirds of it.
engine::Rect ink(const std::string& name, engine::Rect box) {
    if (!isText(name)) return box;
    return {box.origin.x, box.origin.y + box.size.height / 6, box.size.width,
            box.size.height * 2 / 3};
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

void expectLaidOut(const WinScreen& screen, engine::Size visible) {
    std::map<std::string, engine::Rect> boxes;
    for (const auto& [name, box] : screen.getElementBoxes())
        boxes[name] = box;
    // Moves, score and time with their captions and icon, the row's label with the trophy or the
    // value, the three buttons.
    ASSERT_EQ(boxes.size(), 11u);
    for (const auto& [name, box] : boxes) {
        EXPECT_GT(box.size.width, 0) << name;
        EXPECT_GE(box.getMinX(), 0) << name;
        EXPECT_GE(box.getMinY(), 0) << name;
        EXPECT_LE(box.getMaxX(), visible.width) << name;
        EXPECT_LE(box.getMaxY(), visible.height) << name;
    }
    for (auto a = boxes.begin(); a != boxes.end(); ++a)
        for (auto b = std::next(a); b != boxes.end(); ++b)
            EXPECT_FALSE(overlaps(ink(a->first, a->second), ink(b->first, b->second)))
                << a->first << " and " << b->first;
    EXPECT_GT(boxes["main"].getMinY(), boxes["share"].getMaxY());
    EXPECT_GT(boxes["share"].getMinY(), boxes["leaderboard"].getMaxY());
    EXPECT_FLOAT_EQ(boxes["main"].getMidX(), boxes["leaderboard"].getMidX());
    EXPECT_LT(boxes["movesValue"].getMaxX(), boxes["scoreCaption"].getMinX());
    EXPECT_LT(boxes["scoreValue"].getMaxX(), boxes["timerIcon"].getMinX());
    EXPECT_EQ(screen.getMainButtonBox(), boxes["main"]);
    EXPECT_EQ(screen.getShareButtonBox(), boxes["share"]);
    EXPECT_EQ(screen.getLeaderboardButtonBox(), boxes["leaderboard"]);
}

class Layout : public WinFixture, public ::testing::WithParamInterface<ClassCase> {
protected:
    Layout() : WinFixture(optionsFor(GetParam())) {}
};

} // namespace

TEST_P(Layout, KeepsEveryElementOnScreenAndApartInBothOrientations) {
    const ClassCase& c = GetParam();
    if (c.storedHighScore) settings()->setIntegerForKey(SettingsManager::kHighScoreKey, 900000);
    win(GameType::kDailyChallenge);
    ASSERT_EQ(winScreen()->isNewHighScoreShown(), !c.storedHighScore);
    const bool portrait = layout()->isPortrait();
    {
        SCOPED_TRACE(c.name);
        expectLaidOut(*winScreen(), engine::Director::getInstance()->getVisibleSize());
    }
    const engine::Rect before = winScreen()->getMainButtonBox();

    world.host().resize(int(c.frame.height), int(c.frame.width));
    world.seconds(0.1);
    ASSERT_NE(layout()->isPortrait(), portrait);
    EXPECT_NE(winScreen()->getMainButtonBox(), before);
    SCOPED_TRACE(std::string(c.name) + ", turned");
    expectLaidOut(*winScreen(), engine::Director::getInstance()->getVisibleSize());
}

INSTANTIATE_TEST_SUITE_P(
    Win, Layout,
    ::testing::Values(
        ClassCase{"PhonePortrait", {750, 1334}, engine::TargetPlatform::IPhone, false},
        ClassCase{"PhoneLandscape", {1334, 750}, engine::TargetPlatform::IPhone, true},
        ClassCase{"WidePhoneLandscape", {2436, 1125}, engine::TargetPlatform::IPhone, true},
        ClassCase{"TabletPortrait", {1536, 2048}, engine::TargetPlatform::IPad, true},
        ClassCase{"TabletLandscape", {2048, 1536}, engine::TargetPlatform::IPad, false}),
    [](const auto& info) { return std::string(info.param.name); });
