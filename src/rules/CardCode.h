// What a card is in the rules: value, suit, colour and its two-character code ("TH"), in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum CardValues {
    ACE = 1,
    TWO,
    THREE,
    FOUR,
    FIVE,
    SIX,
    SEVEN,
    EIGHT,
    NINE,
    TEN,
    JACK,
    QUEEN,
    KING
};

enum CardTypes { SPADES = 1, HEARTS = 2, CLUBS = 3, DIAMONDS = 4 };

enum CardColors { BLACK = 1, RED = 2 };

namespace rules {

// The characters of a card code: value first ("A23456789TJQK"), suit second ("SHCD").
class CardCode final {
public:
    // Decoding never fails: an unknown value character reads as an ace, an unknown suit as spades.
    static CardValues valueOf(char c);
    static CardTypes suitOf(char c);
    // 2..13 give "23456789TJQK"[value - 2]; anything else gives 'A'.
    static char valueChar(int value);
    // 1 'S', 2 'H', 3 'C', 4 'D'; anything else gives 'S'.
    static char suitChar(int suit);
    // Spades and clubs are black, the other suits red.
    static CardColors colorOf(CardTypes suit);
    // True when c is one of "A23456789TJQK" / "SHCD" (capitals only).
    static bool isValueChar(char c);
    static bool isSuitChar(char c);
};

// One card of the table as plain data.
struct Card {
    CardValues value = ACE;
    CardTypes suit = SPADES;

    CardColors color() const { return CardCode::colorOf(suit); }
    // The two-character code, value character then suit character.
    std::string code() const;
    // The lenient reading of a deal string: unknown characters give an ace, spades.
    static Card fromChars(char value, char suit);
    // The strict reading: exactly two recognised characters, else none.
    static std::optional<Card> parse(std::string_view code);
    // 0..51, suit by suit in the order S, H, C, D, ace to king within a suit.
    int index() const { return (int(suit) - 1) * 13 + int(value) - 1; }

    bool operator==(const Card&) const = default;
};

} // namespace rules
