// Card codes and image names: pure functions of a card's value and suit.
#pragma once

#include "cards/CardEnums.h"

#include <string>

class CardUtils {
public:
    // Decoding never fails: an unknown value character reads as an ace, an unknown suit as spades.
    static CardValues getValueByChar(char c);
    static CardTypes getTypeByChar(char c);
    // 2..13 give "23456789TJQK"[value - 2]; anything else gives 'A'.
    static char getCharByValue(int value);
    // Defined for the four suits: 1 'S', 2 'H', 3 'C', 4 'D'.
    static char getCharByType(int type);
    static CardColors getColorByType(CardTypes type);
    // "card_" + lower-case suit name + "_A" / "_2" … "_10" / "_J" / "_Q" / "_K" + ".png".
    static std::string getCardImageFileName(CardTypes type, CardValues value);
    // "card_back_dc.png" while the board plays a daily challenge, else "card_back.png".
    static std::string getBackCardImage();
    // The board tells which back its game shows whenever its game type changes (and the
    // regular back when it goes); this is the one piece of state these functions keep.
    static void setDailyChallengeBack(bool daily);
    // The two-character code of a card: value character, then suit character ("TH").
    static std::string getCode(CardValues value, CardTypes type);
    // "card_shadow_top.png", "card_shadow_bottom.png", "card_shadow_left.png".
    static std::string getShadowImageFileName(CardShadowPosition position);
};
