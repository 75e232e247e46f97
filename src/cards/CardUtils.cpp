// Card codes and image names.
#include "cards/CardUtils.h"

#include <cctype>

namespace {
constexpr const char* kValueChars = "23456789TJQK";
bool dailyChallengeBack = false;

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

CardValues CardUtils::getValueByChar(char c) {
    for (int v = 2; v <= 13; ++v)
        if (kValueChars[v - 2] == c) return CardValues(v);
    return ACE;
}

CardTypes CardUtils::getTypeByChar(char c) {
    switch (c) {
    case 'H':
        return HEARTS;
    case 'C':
        return CLUBS;
    case 'D':
        return DIAMONDS;
    default:
        return SPADES;
    }
}

char CardUtils::getCharByValue(int value) {
    if (value >= 2 && value <= 13) return kValueChars[value - 2];
    return 'A';
}

char CardUtils::getCharByType(int type) {
    static constexpr char chars[] = {'S', 'H', 'C', 'D'};
    if (type < 1 || type > 4) return 'S';
    return chars[type - 1];
}

CardColors CardUtils::getColorByType(CardTypes type) {
    return type == SPADES || type == CLUBS ? BLACK : RED;
}

std::string CardUtils::getCardImageFileName(CardTypes type, CardValues value) {
    std::string name = lowerCase(std::string("card_") + toString(type));
    switch (value) {
    case ACE:
        name += "_A";
        break;
    case JACK:
        name += "_J";
        break;
    case QUEEN:
        name += "_Q";
        break;
    case KING:
        name += "_K";
        break;
    case TWO:
    case THREE:
    case FOUR:
    case FIVE:
    case SIX:
    case SEVEN:
    case EIGHT:
    case NINE:
    case TEN:
        name += "_" + std::to_string(int(value));
        break;
    }
    return name + ".png";
}

std::string CardUtils::getBackCardImage() {
    return dailyChallengeBack ? "card_back_dc.png" : "card_back.png";
}

void CardUtils::setDailyChallengeBack(bool daily) {
    dailyChallengeBack = daily;
}

std::string CardUtils::getCode(CardValues value, CardTypes type) {
    return {getCharByValue(value), getCharByType(type)};
}

std::string CardUtils::getShadowImageFileName(CardShadowPosition position) {
    return lowerCase(std::string("card_shadow_") + toString(position)) + ".png";
}
