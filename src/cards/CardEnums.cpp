// Name texts of the card enumerations.
#include "cards/CardEnums.h"

// Turns enumerators into fixed texts, one switch for each enumeration. The switches have no
// default, so a compiler can warn about an enumerator that was left out, and a value outside the
// enumeration falls through to the empty text. The result is a string literal: never null, and not
// to be freed.
const char* toString(CardValues value) {
    switch (value) {
    case ACE: return "ACE";
    case TWO: return "TWO";
    case THREE: return "THREE";
    case FOUR: return "FOUR";
    case FIVE: return "FIVE";
    case SIX: return "SIX";
    case SEVEN: return "SEVEN";
    case EIGHT: return "EIGHT";
    case NINE: return "NINE";
    case TEN: return "TEN";
    case JACK: return "JACK";
    case QUEEN: return "QUEEN";
    case KING: return "KING";
    }
    return "";
}

// CardUtils lower-cases this text into the face image name, so SPADES must match files starting
// with "card_spades".
const char* toString(CardTypes type) {
    switch (type) {
    case SPADES: return "SPADES";
    case HEARTS: return "HEARTS";
    case CLUBS: return "CLUBS";
    case DIAMONDS: return "DIAMONDS";
    }
    return "";
}

const char* toString(CardColors color) {
    switch (color) {
    case BLACK: return "BLACK";
    case RED: return "RED";
    }
    return "";
}

// Also part of a file name: LEFT leads to "card_shadow_left.png".
const char* toString(CardShadowPosition position) {
    switch (position) {
    case TOP: return "TOP";
    case BOTTOM: return "BOTTOM";
    case LEFT: return "LEFT";
    }
    return "";
}

const char* toString(MoveType type) {
    switch (type) {
    case DECK: return "DECK";
    case COLUMN: return "COLUMN";
    case SOLUTION: return "SOLUTION";
    }
    return "";
}
