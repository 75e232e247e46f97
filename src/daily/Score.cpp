// Score records and their text form.
#include "daily/Score.h"

#include <charconv>
#include <sstream>

namespace {

constexpr char kDelimiter = '-';

// The pieces between delimiters; the empty piece after a trailing delimiter is not one.
std::vector<std::string> splitPieces(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// A piece made only of decimal digits whose value fits an int. Unlike the stream conversion of
// explode, a damaged piece ("", "x", "12a") is refused rather than read as 0 or as its prefix,
// so a damaged line cannot pass for a record of challenge 0.
bool readCount(const std::string& piece, int& out) {
    if (piece.empty()) return false;
    for (char c : piece) {
        if (c < '0' || c > '9') return false;
    }
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return error == std::errc() && end == piece.data() + piece.size();
}

} // namespace

Score::Score(int challengeIndex, int moves, int score, int time)
    : challengeIndex(challengeIndex), moves(moves), score(score), time(time) {}

Score::Score(const std::string& text) {
    const std::vector<std::string> pieces = splitPieces(text, kDelimiter);
    int values[4] = {};
    if (pieces.size() != 4) return;
    for (size_t i = 0; i < 4; ++i) {
        if (!readCount(pieces[i], values[i])) return;
    }
    challengeIndex = values[0];
    score = values[1];
    moves = values[2];
    time = values[3];
}

std::vector<int> Score::explode(const std::string& text, char delimiter) {
    std::vector<int> numbers;
    for (const std::string& piece : splitPieces(text, delimiter)) {
        std::istringstream in(piece);
        int value = 0;
        in >> value;
        numbers.push_back(value);
    }
    return numbers;
}

std::string Score::toString() const {
    std::string text;
    for (int value : {challengeIndex, score, moves, time}) {
        text += std::to_string(value);
        text += kDelimiter;
    }
    return text;
}
