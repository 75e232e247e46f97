// The small enumerations shared by cards and piles, with the name text of each enumerator.
#pragma once

// CardValues, CardTypes and CardColors belong to the rules' card codes.
#include "rules/CardCode.h"

enum CardShadowPosition { TOP = 0, BOTTOM = 1, LEFT = 2 };

enum MoveType { DECK = 1, COLUMN = 2, SOLUTION = 3 };

// Name texts: the enumerator's identifier in capitals ("ACE", "SPADES", "TOP", "DECK", ...).
const char* toString(CardValues value);
const char* toString(CardTypes type);
const char* toString(CardColors color);
const char* toString(CardShadowPosition position);
const char* toString(MoveType type);
