// The shipped daily-deal file: 1000 well-formed layout-order deals, each certified winnable in
// both draw modes by move lists that replay on the independent board model.
#include "ReplayBoard.h"

#include "solver/Deal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Ends in a slash because file names are appended directly. The tests read the deal file and its
// certificates whole, split them into lines and join them by the zero-based line number of a deal.
// One test checks the form of the deals, the other replays each certificate and notes the result
// per deal and draw mode.
const std::string kDailyDir = std::string(KORVELLA_SOURCE_DIR) + "/assets/daily/";

std::string readAll(const std::string& path) {
    // Binary mode keeps the bytes as stored, so a carriage return would show up as a line of 105
    // characters. A file that cannot be opened reads as empty text and fails the later checks.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            // Text after the last newline counts as a line only if there is some: "a\n" gives one
            // line, while "a\n\nb" gives three, the middle one empty.
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(DailyDealFile, HasAThousandWellFormedDistinctDeals) {
    const auto lines = splitLines(readAll(kDailyDir + "dailyChallenge3DrawGames.txt"));
    ASSERT_EQ(lines.size(), 1000u);
    std::set<std::string> distinct;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string error;
        EXPECT_EQ(lines[n].size(), 104u) << "line " << n;
        EXPECT_TRUE(solver::Deal::fromLayoutOrder(lines[n], &error)) << "line " << n << ": " << error;
        distinct.insert(lines[n]);
    }
    EXPECT_EQ(distinct.size(), lines.size());
}

TEST(DailyDealFile, EveryCertificateReplaysToAWinInBothModes) {
    const auto deals = splitLines(readAll(kDailyDir + "dailyChallenge3DrawGames.txt"));
    ASSERT_EQ(deals.size(), 1000u);
    std::map<std::pair<int, int>, bool> won;
    for (const auto& record : splitLines(readAll(kDailyDir + "dailyChallenge3DrawGames.certificates"))) {
        if (record.empty() || record[0] == '#') continue;
        std::istringstream in(record);
        int line = -1, draw = 0;
        std::string candidate, moves;
        ASSERT_TRUE(in >> line >> draw >> candidate) << record.substr(0, 40);
        // Skips the blanks after the third field and takes the rest of the record as moves;
        // without any, the list stays empty and no step is played.
        std::getline(in >> std::ws, moves);
        // Must come before the lookup below, which does not check its index.
        ASSERT_TRUE(line >= 0 && line < 1000 && (draw == 1 || draw == 3)) << record.substr(0, 40);
        auto board = ReplayBoard::fromLayoutString(deals[line]);
        ASSERT_TRUE(board);
        std::istringstream steps(moves);
        bool legal = true;
        // Stops at the first illegal step, since later ones assume the position it would have led
        // to.
        for (std::string step; legal && std::getline(steps, step, ';');) {
            std::string why;
            legal = board->play(step, draw, &why);
            EXPECT_TRUE(legal) << "line " << line << " draw " << draw << ": " << why;
        }
        // Should a deal and mode occur twice, the later record counts.
        won[{line, draw}] = legal && board->isWon();
    }
    for (int line = 0; line < 1000; ++line) {
        // A pair without a certificate is created as false here and so fails. The extra
        // parentheses keep the macro from splitting its argument at the comma in the braces.
        for (int draw : {1, 3}) EXPECT_TRUE((won[{line, draw}])) << "line " << line << " draw " << draw;
    }
}

} // namespace
