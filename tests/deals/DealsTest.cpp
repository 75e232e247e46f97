// The three ways a game is dealt, through the board: a random deal and its deck-order string, the
// same deal again, a daily challenge from its layout-order string (and the strings refused), the
// challenge deal file, and the restart popup's confirm.
#include "scoring/RulesFixture.h"

#include "app/StateDump.h"
#include "daily/DailyChallengeManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/headless/EffectLog.h"
#include "rules/DealString.h"
#include "rules/Table.h"
#include "settings/SettingsManager.h"

#include <filesystem>
#include <fstream>

using namespace rules_test;

namespace {
// Starts games through the game manager and reads back the columns, stock, deal string and sounds.
// The index passed to startNewGame selects the deal: -1 shuffles, -2 repeats the recorded deal,
// and an index such as 7 with a layout string starts that daily challenge. Tests let the world run
// after a deal so the cards can land, then compare table() snapshots. shuffleSounds empties the
// effect log, so each count covers only what was logged since the previous drain.
long shuffleSounds() {
    auto sounds = engine::EffectLog::getInstance()->drain().sounds;
    return std::count_if(sounds.begin(), sounds.end(), [](const std::string& file) {
        return file.find("PlayingCards_Bridge_") != std::string::npos;
    });
}

std::vector<std::string> fileLines() {
    std::string text =
        engine::FileUtils::getInstance()->getStringFromFile("dailyChallenge3DrawGames.txt");
    std::vector<std::string> lines;
    size_t start = 0;
    // A closing line feed adds no empty line: "a\nb" and "a\nb\n" both give two.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class Deals : public RulesFixture {
protected:
    // The layout and the stock: column codes with face states, then the stock in list order.
    std::vector<std::vector<std::string>> table() const {
        // Gives eight lists: columns 0 to 6 from the bottom card up, then the stock. A column's
        // ace of spades reads "AS+" face up and "AS-" face down; stock codes carry no mark.
        std::vector<std::vector<std::string>> t;
        for (int j = 0; j < 7; ++j) {
            t.emplace_back();
            for (Card* c : column(j)->getCards())
                t.back().push_back(codeOf(c) + (c->isCardFlipped() ? "+" : "-"));
        }
        t.push_back(stockCodes());
        return t;
    }
    bool backIs(const std::string& frame) const {
        return deck()->getCardBack()->getSpriteFrame() ==
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    // A layout-order string of all 52 cards: the tableau part (pairs 0..27) starts with
    // tableauFront, the stock part (pairs 28..51) with stockFront; the rest fill in.
    static std::string dailyDeal(const std::vector<std::string>& tableauFront,
                                 const std::vector<std::string>& stockFront = {}) {
        std::vector<std::string> rest;
        for (const char* suit : {"S", "H", "C", "D"})
            for (const char* value :
                 {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"}) {
                std::string code = std::string(value) + suit;
                auto named = [&code](const std::vector<std::string>& list) {
                    return std::find(list.begin(), list.end(), code) != list.end();
                };
                // Leaving out the named cards keeps each card in the deal once, provided the
                // caller names none twice.
                if (!named(tableauFront) && !named(stockFront)) rest.push_back(code);
            }
        std::vector<std::string> pairs = tableauFront;
        // Filling the tableau to 28 pairs puts stockFront exactly at pair 28. With three cards
        // named in each list, 46 remain: 25 go here and 21 end the stock, making 52. tableauFront
        // may hold at most 28 codes.
        while (pairs.size() < 28) {
            pairs.push_back(rest.front());
            rest.erase(rest.begin());
        }
        pairs.insert(pairs.end(), stockFront.begin(), stockFront.end());
        pairs.insert(pairs.end(), rest.begin(), rest.end());
        std::string deal;
        for (const auto& code : pairs)
            deal += code;
        return deal;
    }
};
} // namespace

TEST_F(Deals, ARandomDealRecordsItsDeckOrderAndARestartDealsItAgainWithoutAShuffle) {
    // Drops the sounds logged before this deal, so the count of one belongs to it alone.
    engine::EffectLog::getInstance()->drain();
    game()->startNewGame(-1, "", false);
    world.seconds(1.0);
    EXPECT_EQ(shuffleSounds(), 1);
    EXPECT_EQ(board()->getGameType(), 0);
    auto dealt = table();
    const std::string deal = board()->getDealString();
    // An ASSERT, because the substr calls below need the full length.
    ASSERT_EQ(deal.size(), 104u);
    std::set<std::string> distinct;
    for (size_t k = 0; k < 52; ++k)
        distinct.insert(deal.substr(2 * k, 2));
    EXPECT_EQ(distinct.size(), 52u);
    // Pair 51 is column 0's card, pair 24 column 6's top card, pair 23 the first one turned.
    EXPECT_EQ(deal.substr(102, 2), codeOf(column(0)->getLastAvailableCard()));
    EXPECT_EQ(deal.substr(48, 2), codeOf(column(6)->getLastAvailableCard()));
    // The tableau takes 28 pairs from the end, 51 down to 24, which leaves pairs 0 to 23 as the
    // stock. Its list ends with the card turned first.
    EXPECT_EQ(deal.substr(46, 2), stockCodes().back());
    EXPECT_EQ(deal.substr(0, 2), stockCodes().front());

    // The taps move cards to the waste, so the restart has something to undo and an untouched
    // table cannot pass.
    tapStock();
    tapStock();
    game()->startNewGame(-2, "", false);
    world.seconds(1.0);
    EXPECT_EQ(table(), dealt);
    EXPECT_EQ(board()->getDealString(), deal);
    // The earlier count emptied the log, so this one covers the restart only.
    EXPECT_EQ(shuffleSounds(), 0);
    EXPECT_EQ(game()->getSteps(), 0);
    EXPECT_TRUE(deck()->getShownCards().empty());
    // Every card is a fresh one dealt from the stock to its place.
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < int(column(j)->getCardCount()); ++i)
            EXPECT_EQ(column(j)->getCardAt(i)->getPosition(), column(j)->getCardPosition(i));
}

TEST_F(Deals, ADailyStringIsLaidOutColumnByColumnFromTheTopAndItsStockInDrawingOrder) {
    // Pairs 0..2 are 7H, 2C, 9D; pairs 28, 29, 30 are AS, 2S, 3S.
    std::string deal = dailyDeal({"7H", "2C", "9D"}, {"AS", "2S", "3S"});
    // Checks the helper before the game uses its string: pair k starts at character 2k, so pair 28
    // is at 56.
    ASSERT_EQ(deal.substr(56, 6), "AS2S3S");
    ASSERT_EQ(deal.substr(0, 6), "7H2C9D");
    engine::EffectLog::getInstance()->drain();
    game()->startNewGame(7, deal, false);
    world.seconds(1.0);
    EXPECT_EQ(shuffleSounds(), 1);
    EXPECT_EQ(board()->getGameType(), 1);
    EXPECT_EQ(board()->getChallengeIndex(), 7);
    EXPECT_EQ(table()[0], std::vector<std::string>{"7H+"});
    // The snapshot runs from the bottom up while the string runs from the top down, so pair 1, 2C,
    // comes last and face up, with pair 2, 9D, below it.
    EXPECT_EQ(table()[1], (std::vector<std::string>{"9D-", "2C+"}));
    // Column j lists pairs j(j+1)/2 .. from its top card down.
    for (int j = 0; j < 7; ++j) {
        auto cards = columnCodes(j);
        // Column 3 starts at pair 6, so its top card, cards[3], is compared with characters 12 and
        // 13.
        for (int i = 0; i <= j; ++i)
            EXPECT_EQ(cards[size_t(j - i)], deal.substr(size_t(2 * (j * (j + 1) / 2 + i)), 2))
                << "column " << j << " card " << i << " from the top";
    }
    tapStock();
    EXPECT_EQ(shownCodes(), std::vector<std::string>{"AS"});
    tapStock();
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"AS", "2S"}));

    // The same string in draw 3: one tap must show the cards in the order single taps turned them.
    setThreeCardMode(true);
    game()->startNewGame(7, deal, false);
    world.seconds(1.0);
    tapStock();
    EXPECT_EQ(shownCodes(), (std::vector<std::string>{"AS", "2S", "3S"})); // 3S on top
}

TEST_F(Deals, DailyGamesShowTheDailyBacksAndTheNextRandomDealTheRegularOnes) {
    EXPECT_TRUE(backIs("card_back.png"));
    game()->startNewGame(3, dailyDeal({}), false);
    world.seconds(1.0);
    EXPECT_TRUE(backIs("card_back_dc.png"));
    // Holds the string recorded for daily game 3; the last check needs it to show that the new
    // shuffle replaced it.
    const std::string randomDeal = board()->getDealString();
    game()->startNewGame(-1, "", false);
    world.seconds(1.0);
    EXPECT_TRUE(backIs("card_back.png"));
    EXPECT_NE(board()->getDealString(), randomDeal); // a new shuffle, newly recorded
}

TEST_F(Deals, ADailyChallengeRecordsTheDealBeingPlayed) {
    game()->startNewGame(-1, "", false);
    world.seconds(1.0);
    const std::string randomDeal = board()->getDealString();
    const std::string daily = dailyDeal({"KH", "QS"}, {"AD"});
    game()->startNewGame(5, daily, false);
    world.seconds(1.0);
    // The challenge's cards in deck order: dealt again from the stock they give the same table.
    const std::string recorded = board()->getDealString();
    // Fails if the string of the earlier random game were left in place.
    EXPECT_NE(recorded, randomDeal);
    using Order = rules::DealString::Order;
    // The two orders differ as text: column 0's card, KH, is pair 0 in layout order and pair 51 in
    // deck order. So the recorded string is compared after conversion, and then by the table it
    // deals.
    EXPECT_EQ(recorded,
              rules::DealString::fromStock(rules::DealString::toStock(daily, Order::Layout)));
    EXPECT_EQ(rules::Table::deal(rules::DealString::toStock(recorded, Order::Deck)),
              game()->getTable());
    EXPECT_EQ(codeOf(column(0)->getLastAvailableCard()), "KH");
    EXPECT_EQ(StateDump::build()["dealString"], recorded);
}

TEST_F(Deals, ADailyStringThatIsNotFiftyTwoCardCodesStartsNoGame) {
    Arrangement a;
    a.columns[0] = {"AS"};
    deal(a);
    // Builds a game in progress, with a card turned and the ace on a foundation, so that a refused
    // deal which still reset something would show.
    tapStock();
    tapCard("AS");
    world.seconds(1.5);
    auto before = table();
    int steps = game()->getSteps(), points = score(), time = game()->getTime();
    int counter =
        engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0);
    size_t records = history()->getActions().size();
    // From here on the log holds only what the refused deals cause.
    engine::EffectLog::getInstance()->drain();

    std::string good = dailyDeal({});
    std::string badValue = good, badSuit = good;
    // Characters 10 and 11 are the value and suit of pair 5. Both strings keep 104 characters, so
    // a check of the length alone would let them through.
    badValue[10] = 'X';
    badSuit[11] = 's';
    struct {
        const char* name;
        std::string deal;
    } const cases[] = {{"empty", ""},
                       {"N/A", "N/A"},
                       {"102 characters", good.substr(0, 102)},
                       {"106 characters", good + "AS"},
                       {"unknown value", badValue},
                       {"lower-case suit", badSuit}};
    for (const auto& c : cases) {
        game()->startNewGame(9, c.deal, false);
        // Gives a deal started by mistake time to change the table.
        world.seconds(0.5);
        EXPECT_EQ(table(), before) << c.name;
        EXPECT_EQ(game()->getSteps(), steps) << c.name;
        EXPECT_EQ(score(), points) << c.name;
        EXPECT_EQ(history()->getActions().size(), records) << c.name;
        // The refused index 9 must not stay behind on the board.
        EXPECT_EQ(board()->getChallengeIndex(), 0) << c.name;
        EXPECT_EQ(foundation(0)->getCardCount(), 1u) << c.name;
    }
    // Six cases of half a second each pass, so the time may have grown; a new game would have set
    // it back.
    EXPECT_GE(game()->getTime(), time); // the clock went on
    EXPECT_TRUE(game()->isTimeRunning());
    EXPECT_EQ(
        engine::UserDefault::getInstance()->getIntegerForKey(SettingsManager::kGamesCounterKey, 0),
        counter);
    EXPECT_EQ(shuffleSounds(), 0);
}

TEST_F(Deals, ChallengeDealsComeFromTheLineOfTheIndexModuloAThousand) {
    std::vector<std::string> lines = fileLines();
    ASSERT_EQ(lines.size(), 1000u);
    struct {
        int index;
        size_t line;
    } const cases[] = {{0, 0}, {1, 1}, {999, 999}, {1000, 0}, {1413, 413}, {2000, 0}};
    for (const auto& c : cases) {
        std::string deal = DailyChallengeManager::getChallengeForIndex(c.index);
        EXPECT_EQ(deal, lines[c.line]) << c.index;
        EXPECT_TRUE(rules::DealString::isValidDeal(deal)) << c.index;
    }
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(-1), "N/A");
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(-1000), "N/A");
}

TEST_F(Deals, AShortOrMissingDealFileGivesNoDeal) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the root is kept and put back at the end. The
    // checks in between are EXPECTs, which let the test reach that line even when one fails.
    std::string root = files->getAssetRoot();
    std::filesystem::path dir = std::filesystem::path(world.dataDir()) / "assets";
    std::filesystem::create_directories(dir / "res");
    files->setAssetRoot(dir.string());
    // The res directory exists but is still empty, which is the missing file case.
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(0), "N/A");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. The last line has no line feed and must still count as a deal.
    std::ofstream(dir / "res" / "dailyChallenge3DrawGames.txt") << "first\nsecond\nlast";
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(0), "first");
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(2), "last");
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(3), "N/A");
    std::ofstream(dir / "res" / "dailyChallenge3DrawGames.txt") << "first\nsecond\nlast\n";
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(2), "last");
    // The closing line feed must not create a fourth, empty deal.
    EXPECT_EQ(DailyChallengeManager::getChallengeForIndex(3), "N/A");
    files->setAssetRoot(root);
}

TEST_F(Deals, TheRestartPopupDealsTheSameGameAgainAndADailyOneWithoutItsToast) {
    // Finds the centre of a named target at the moment of the tap. An unknown name records a
    // failure and returns a default point, since ASSERT cannot be used in a lambda that returns a
    // value.
    auto target = [this](const std::string& name) {
        for (const auto& [targetName, box] : board()->getGameUI()->getTargets())
            if (targetName == name) return Vec2(box.getMidX(), box.getMidY());
        ADD_FAILURE() << "no target " << name;
        return Vec2();
    };
    // The short wait lets the popup come up before its confirm is looked up; the longer one lets
    // the new deal land.
    auto restart = [&] {
        tapAt(target("hud.restart"), 0.2);
        tapAt(target("restart.ok"), 1.0);
    };

    auto regular = table();
    tapStock();
    restart();
    EXPECT_EQ(table(), regular);
    EXPECT_EQ(board()->getGameType(), 0);

    std::string deal = DailyChallengeManager::getChallengeForIndex(1413);
    game()->startNewGame(1413, deal, false);
    EXPECT_TRUE(board()->getGameUI()->isToastShowing());
    world.seconds(8.0); // the toast is gone
    // The first toast has to be gone, or the last check could not tell it from one shown by the
    // restart.
    ASSERT_FALSE(board()->getGameUI()->isToastShowing());
    auto daily = table();
    tapStock();
    restart();
    EXPECT_EQ(table(), daily);
    EXPECT_EQ(board()->getGameType(), 1);
    EXPECT_EQ(board()->getChallengeIndex(), 1413);
    EXPECT_FALSE(board()->getGameUI()->isToastShowing());
}
