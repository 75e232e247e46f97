// Card codes and image names.
#include "cards/CardUtils.h"

#include <cctype>

namespace {
// Translates between cards, their character codes and their image names. The code conversions are
// passed on to the rules, so that both sides share one definition, while image names are put
// together here from the enumerators' texts. This flag is the only state, shared by all cards, and
// selects the back image.
bool dailyChallengeBack = false;

std::string lowerCase(std::string text) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

CardValues CardUtils::getValueByChar(char c) {
    return rules::CardCode::valueOf(c);
}

CardTypes CardUtils::getTypeByChar(char c) {
    return rules::CardCode::suitOf(c);
}

char CardUtils::getCharByValue(int value) {
    return rules::CardCode::valueChar(value);
}

char CardUtils::getCharByType(int type) {
    return rules::CardCode::suitChar(type);
}

CardColors CardUtils::getColorByType(CardTypes type) {
    return rules::CardCode::colorOf(type);
}

std::string CardUtils::getCardImageFileName(CardTypes type, CardValues value) {
    // Only this part is lower-cased; the suffix added below keeps its capital, as in
    // "card_spades_A.png".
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

// Changes only later lookups: a card already showing a back keeps its frame until it is set again.
void CardUtils::setDailyChallengeBack(bool daily) {
    dailyChallengeBack = daily;
}

std::string CardUtils::getCode(CardValues value, CardTypes type) {
    return rules::Card{value, type}.code();
}

std::string CardUtils::getShadowImageFileName(CardShadowPosition position) {
    return lowerCase(std::string("card_shadow_") + toString(position)) + ".png";
}
