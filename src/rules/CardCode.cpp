// Card codes.
#include "rules/CardCode.h"

namespace rules {
namespace {
// Translates card values and suits to characters and back by their position in these two strings,
// which must therefore keep the order of the enums. The ace has no place in the value string and
// is the fallback, so valueOf() cannot tell it from an unknown character; parse() asks
// isValueChar() and isSuitChar() first for that reason.
constexpr std::string_view kValueChars = "23456789TJQK";
constexpr std::string_view kSuitChars = "SHCD";
} // namespace

CardValues CardCode::valueOf(char c) {
    size_t at = kValueChars.find(c);
    // 'T' is at position 8 and gives 10, which is TEN.
    return at == std::string_view::npos ? ACE : CardValues(int(at) + 2);
}

CardTypes CardCode::suitOf(char c) {
    size_t at = kSuitChars.find(c);
    return at == std::string_view::npos ? SPADES : CardTypes(int(at) + 1);
}

char CardCode::valueChar(int value) {
    return value >= 2 && value <= 13 ? kValueChars[size_t(value - 2)] : 'A';
}

char CardCode::suitChar(int suit) {
    return suit >= 1 && suit <= 4 ? kSuitChars[size_t(suit - 1)] : 'S';
}

CardColors CardCode::colorOf(CardTypes suit) {
    return suit == SPADES || suit == CLUBS ? BLACK : RED;
}

bool CardCode::isValueChar(char c) {
    return c == 'A' || kValueChars.find(c) != std::string_view::npos;
}

bool CardCode::isSuitChar(char c) {
    return kSuitChars.find(c) != std::string_view::npos;
}

// The braces build a string of two characters; parentheses would read the first as a repeat count.
std::string Card::code() const {
    return {CardCode::valueChar(int(value)), CardCode::suitChar(int(suit))};
}

Card Card::fromChars(char value, char suit) {
    return {CardCode::valueOf(value), CardCode::suitOf(suit)};
}

std::optional<Card> Card::parse(std::string_view code) {
    if (code.size() != 2 || !CardCode::isValueChar(code[0]) || !CardCode::isSuitChar(code[1]))
        return std::nullopt;
    return fromChars(code[0], code[1]);
}

} // namespace rules
