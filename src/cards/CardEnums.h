// The small enumerations shared by cards and piles, with the name text of each enumerator.
#pragma once

enum CardValues { ACE = 1, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING };

enum CardTypes { SPADES = 1, HEARTS = 2, CLUBS = 3, DIAMONDS = 4 };

enum CardColors { BLACK = 1, RED = 2 };

enum CardShadowPosition { TOP = 0, BOTTOM = 1, LEFT = 2 };

enum MoveType { DECK = 1, COLUMN = 2, SOLUTION = 3 };

// Name texts: the enumerator's identifier in capitals ("ACE", "SPADES", "TOP", "DECK", ...).
const char* toString(CardValues value);
const char* toString(CardTypes type);
const char* toString(CardColors color);
const char* toString(CardShadowPosition position);
const char* toString(MoveType type);
